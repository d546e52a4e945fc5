// TICKCNT: stands for a resident program with a timer-tick handler.  It counts
// the ticks on INT 1Ch (handing each on to the handler before it) while it runs
// the command of its tail, then writes the count to C:\TICKS.TXT; its exit code
// is the command's.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/vector.h"

namespace {
volatile u16 ticks;
void count() { ticks = u16(ticks + 1); }
}  // namespace

int main() {
    char cmd[128];
    dos::cmd_tail(cmd);
    int rc;
    {
        TickHook hook(count);
        rc = dos::run_command(cmd);
    }
    char line[16];
    u16 n = snformat(line, sizeof line, "%u\r\n", u16(ticks));
    if (dos::write_or_none("C:\\TICKS.TXT", line, n)) return 255;
    return rc < 0 ? 255 : rc;
}
