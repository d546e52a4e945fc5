// NODEL: stays resident and makes every delete (INT 21h AH=41h), but of a
// name with a '$', fail with "access denied", so that a program's answer to a
// file it cannot remove can be tested; both emulators' DOS remove even a
// read-only file for a program that has just created it.
#include "dos/process.h"
#include "dos/vector.h"

extern "C" void nodel_entry();
extern "C" Far nodel_chain;  // the DOS entry before, jumped to by nodel_entry
Far nodel_chain;

int main() {
    nodel_chain = get_vector(0x21);
    set_vector(0x21, far_code(nodel_entry));
    dos::stay_resident();
}
