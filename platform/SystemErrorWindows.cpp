#include "platform/SystemError.h"

#include <windows.h>

#include "platform/WideText.h"

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD diskQuotaExceeded = 1295;

// The system's own words, in the language of its messages, without the line end and without
// the full stop that ends them: the reason stands inside parentheses, and the error box
// ends the whole message with a full stop of its own.
std::string formattedMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? text : L"", length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ' ||
                                message.back() == L'.' || message.back() == L'\u3002'))
        message.pop_back();
    if (message.empty())
        return "エラー " + std::to_string(error);
    return utf8FromWide(message);
}

constexpr const char* fileInUseText = "ほかのプログラムが使用中です（表計算ソフトなどで開いていれば閉じてください）";

} // namespace

std::string systemErrorText(int error)
{
    switch (static_cast<DWORD>(error)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "ディスクに空きがありません";
    case diskQuotaExceeded:
        return "ディスクの使用量の上限に達しました";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return "フォルダーがありません";
    case ERROR_ACCESS_DENIED:
        return "アクセスが許可されていません";
    // A spreadsheet that has the results file or a saved table open holds it so.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return fileInUseText;
    case ERROR_WRITE_PROTECT:
        return "読み取り専用のディスクです";
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
    case ERROR_NOT_READY:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
        return "入出力エラー（ディスクが外されたか壊れています）";
    case ERROR_FILE_TOO_LARGE:
        return "ファイルが大きすぎます";
    default:
        return formattedMessage(static_cast<DWORD>(error));
    }
}

int diskFullError()
{
    return ERROR_DISK_FULL;
}

bool isAlreadyExistsError(int error)
{
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

bool isFolderError(int error)
{
    return error == ERROR_DIRECTORY;
}

bool isInUseError(int error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}
