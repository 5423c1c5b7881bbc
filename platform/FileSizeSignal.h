#pragma once
// A write beyond the file size limit (ulimit -f) sends SIGXFSZ, which by default ends the
// program: with judgments in memory and files half written. Ignored, the write fails with
// EFBIG instead and is reported like any other failed write.

// Ignores SIGXFSZ unless the program already handles it; once is enough, later calls do
// nothing.
void ignoreFileSizeSignal();
