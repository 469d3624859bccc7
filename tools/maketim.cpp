// qel-maketim: the former name of "qeltool maketim", kept for scripts that call it.
//   qel-maketim TEXTFILE [CHECKLENGTH]
#include "tools/Commands.h"
#include "tools/PathNames.h"

int main(int argc, char** argv) {
    qeltool::notePathArguments(argc, argv);
    return qeltool::maketimCommand(qeltool::Args(argv + 1, argv + argc), "qel-maketim");
}
