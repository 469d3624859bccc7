// A file that a user named, on the command line or in a setting, read whole. The reasons it
// cannot be read are told apart, so that the user learns which and what to do about it; a
// folder, a device or a pipe is never read (a read of one would fail, block or not end).
#pragma once

#include <string>

namespace qeltool {

struct UserFile {
    enum class Trouble {
        None,
        Missing,     // no such file
        Folder,      // a folder, not a file
        NotAFile,    // a device, a pipe or a socket
        NoRight,     // it may not be opened (detail: the system's reason)
        ReadFailed,  // reading stopped before its end (detail: the system's reason)
        TooLarge,    // more bytes than this process can hold
    };
    Trouble trouble = Trouble::None;
    std::string bytes;
    std::string detail;
};

UserFile readUserFile(const std::string& path);

// One line for a file that could not be read, as "PATH cannot be opened: it is a folder, not a
// file; " + whereToGo; whereToGo says which path to give instead ("give the path of ...").
// The troubles that another path does not mend get an action of their own.
std::string userFileTrouble(const std::string& path, const UserFile& file, const std::string& whereToGo);

}  // namespace qeltool
