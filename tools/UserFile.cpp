/*
 * Turns the outcome of reading a user's file into one line of advice, chosen by the trouble
 * recorded in it. The path opens each message, and the system's reason or the size stands in
 * parentheses where the reader filled in detail. Only troubles that another path can mend end with
 * whereToGo.
 */
#include "tools/UserFile.h"

#include "tools/CodePage.h"
#include "tools/PathNames.h"

namespace qeltool {

std::string userFileTrouble(const std::string& path, const UserFile& f, const std::string& whereToGo) {
    switch (f.trouble) {
        case UserFile::Trouble::None:
            // Empty text stands for a file that was read without trouble.
            return "";
        case UserFile::Trouble::Missing:
            // Here the name itself was damaged on its way in, so the advice is to rename, and
            // whereToGo is left out.
            if (lostInCodePage(path)) {
                const std::string cp = std::to_string(systemCodePage());
                return path + " cannot be opened: its name holds characters that code page " + cp +
                       " cannot hold (each became \"?\"), and programs and the plug-in take paths in that code page only: "
                       "rename the file or its folder with characters of code page " + cp;
            }
            return path + " cannot be opened: there is no such file; " + whereToGo;
        case UserFile::Trouble::Folder:
            return path + " cannot be opened: it is a folder, not a file; " + whereToGo;
        case UserFile::Trouble::NotAFile:
            return path + " cannot be opened: it is a device or a pipe, not a file; " + whereToGo;
        case UserFile::Trouble::NoRight:
            return path + " cannot be opened (" + f.detail +
                   "): give yourself the right to read it, or copy it to a folder of yours";
        case UserFile::Trouble::ReadFailed:
            return path + " cannot be read to its end (" + f.detail + "): copy it again and retry";
        case UserFile::Trouble::TooLarge:
            return path + " is too large to read whole (" + f.detail + "): split it into smaller files";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace qeltool
