/*
 * Takes the process id and the DNS host name from Win32; on success size gives the name's UTF-16
 * length without its terminating zero.
 */
#include "platform/ProcessInfo.h"

#include <windows.h>

#include "platform/WideText.h"

long currentProcessId()
{
    return static_cast<long>(GetCurrentProcessId());
}

std::string hostName()
{
    wchar_t name[256] = {};
    DWORD size = 255;
    if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size) || size == 0)
        return "localhost";
    return utf8FromWide(std::wstring(name, size));
}
