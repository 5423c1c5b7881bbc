#pragma once
// A command's words and its standard streams, the same on every system: the arguments as
// UTF-8, the streams carrying bytes unchanged (a CR LF line end stays CR LF, UTF-8 stays
// UTF-8).
#include <ostream>
#include <string>
#include <vector>

// The arguments after the program's name, as UTF-8. On Windows they are taken from the
// system's UTF-16 command line, so that Japanese file names arrive whatever the code page.
std::vector<std::string> commandArguments(int argc, char** argv);

// Standard input, output and error carry bytes as they are (Windows: no text mode).
void useBinaryStandardStreams();

// Standard output and error for a command's text: a console shows it in its own characters
// (Windows: WriteConsoleW, whatever the console's code page, so that Japanese is never
// garbled), a file or a pipe gets the UTF-8 bytes unchanged. On Linux std::cout and std::cerr.
std::ostream& standardOutput();
std::ostream& standardError();
