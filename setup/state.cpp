// The program state that the main flow writes and the mouse handler reads.
#include "setup/setup.h"

volatile s16 line = 6;
volatile u16 a_win;
volatile u8 drawing;
char krxname[NAME_SIZE];
char krxccc[NAME_SIZE];
