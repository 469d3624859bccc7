// A scratch folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qel {

// Creates a uniquely named directory under the system's temporary one and deletes the whole tree
// on destruction; names given to the helpers resolve below it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qeltest-XXXXXX").string();
        // Fills in the X's in place, hence the writable local string.
        char* made = ::mkdtemp(pattern.data());
        root_ = made ? made : pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which would terminate from a
        // destructor.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would share root_, and whichever died first would delete the other's files.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const { return root_ + "/" + name; }
    const std::string& root() const { return root_; }

    // Replaces any existing content; the stream closes on return, before the caller uses the path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }
    // A file that cannot be opened reads as an empty string, just like an empty one.
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string root_;
};

}  // namespace qel
