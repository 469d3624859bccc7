// qel-maketim: the former name of "qeltool maketim", kept for scripts that call it.
//   qel-maketim TEXTFILE [CHECKLENGTH]
#include "tools/Commands.h"

int main(int argc, char** argv) {
    return qeltool::maketimCommand(qeltool::Args(argv + 1, argv + argc), "qel-maketim");
}
