// An ANSI code page of the machine that plays the text: how a character is written in it,
// which bytes open a double-byte character, and which pairs it defines. Windows asks the
// system; the native build asks iconv under the code page's number. Both take a character
// only when its bytes read back as the same character, so they agree on what a code page
// cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qeltool {

class CodePage {
public:
    virtual ~CodePage() = default;
    int number() const { return number_; }

    // Appends the bytes of one character; false (nothing appended) when the code page has
    // no exact form for it.
    virtual bool encode(char32_t code, std::string& out) = 0;
    // True when the byte opens a double-byte character.
    bool isLeadByte(uint8_t byte) const { return lead_[byte]; }
    // True when the lead byte and the byte after it form a character of the code page.
    virtual bool isPair(uint8_t lead, uint8_t trail) = 0;
    // True when the byte alone is a character that shows: defined in the code page and no
    // control character (C1 controls, which some systems give undefined bytes, show nothing).
    bool isCharacter(uint8_t byte) const { return byte < 0x80 || character_[byte]; }
    // True when no byte opens a double-byte character.
    bool isSingleByte() const {
        for (bool lead : lead_)
            if (lead) return false;
        return true;
    }

protected:
    explicit CodePage(int number) : number_(number) {}
    bool lead_[256] = {};
    bool character_[256] = {};

private:
    int number_;
};

// The code page of that number, or null with error set to one line for the user.
std::unique_ptr<CodePage> openCodePage(int number, std::string& error);

// The code page the plug-in reads with on this machine: the ANSI code page on Windows;
// natively the one Wine picks for the language in LANG (ja: 932, zh: 936, else 1252).
int systemCodePage();

}  // namespace qeltool
