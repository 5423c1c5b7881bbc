#pragma once
// mullerlyer-render: draws the test figure or the comparison bar from box texts given on
// the command line and writes the picture as a 24-bit BMP file or as a PNG file.
#include <ostream>
#include <string>
#include <vector>

// Exit statuses: 0 written, 1 a conversion or file error (message on err), 2 a usage error.
int runRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
