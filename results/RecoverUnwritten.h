#pragma once
// The end of the program from outside (SIGTERM or SIGHUP on Linux, the end of the Windows
// session): no box can be answered then, so the judgments the results file has not taken go
// to a recovery file (results/RecoveryFile.h), named on the stream given.
#include <ostream>

class Recording;

// Waits for the writer, writes what is still unwritten into a recovery file and names it on
// err. Returns the program's exit status: 0 when every judgment is on the disk (nothing was
// unwritten, or the recovery file holds them), 1 when not even a recovery file could be
// written (the reason then on err).
int recoverUnwritten(Recording& recording, std::ostream& err);
