// Placeholder until the program lands: proves the start-up and the console.
#include "dos/console.h"

int main() {
    con::write("MKBOOT\r\n");
    return 0;
}
