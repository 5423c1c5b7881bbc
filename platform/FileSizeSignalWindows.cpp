#include "platform/FileSizeSignal.h"

// Windows has no file size signal: a write beyond a limit fails and is reported.
void ignoreFileSizeSignal()
{
}
