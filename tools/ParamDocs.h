// What each of the 28 parameters means to an operator: values, effect, when a change takes
// effect and the dialog control that edits it. One row per row of the parameter table, in
// the same order and under the same name (a test holds them together); docs/parameters.md
// is generated from both.
#pragma once

#include <cstddef>
#include <string>

#include "plugin/ParamTable.h"

namespace qeltool {

struct ParamDoc {
    const char* name;      // exactly as in the parameter table
    bool colour;           // a colour value 0x00BBGGRR, given in decimal
    const char* values;    // the values or range that mean something
    const char* effect;    // what it does
    const char* takesEffect;
    const char* control;   // the options dialog's control
};

extern const ParamDoc (&kParamDocs)[qel::kParamCount];

// The description of a parameter by its exact name, or null.
const ParamDoc* findParamDoc(const std::string& name);
// Its row in the parameter table, or null.
const qel::ParamRow* findParamRow(const std::string& name);
// The most bytes a text parameter holds (its field less the terminating zero); 0 for numbers.
size_t textLimit(const qel::ParamRow& row);

// docs/parameters.md as it must read.
std::string parametersMarkdown();

}  // namespace qeltool
