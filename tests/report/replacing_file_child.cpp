// Starts replacing the file its argument names, then waits for ever: a test stops it from
// outside while the new file is half written.

#include "report/output/output_file.h"

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    ReplacingFile file(argv[1]);
    if (!file.Write("half a report"))
        return 1;
    for (;;)
        pause();
}
