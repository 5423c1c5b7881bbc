/*
 * Maps errno codes to Japanese reasons for the common file failures and to the C library's own
 * message for the rest.
 */
#include "platform/SystemError.h"

#include <cerrno>
#include <system_error>

std::string systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return "ディスクに空きがありません";
    case EDQUOT:
        return "ディスクの使用量の上限に達しました";
    case ENOENT:
        return "フォルダーがありません";
    case EACCES:
    // EACCES and EPERM share one text, both being a refusal of permission.
    case EPERM:
        return "アクセスが許可されていません";
    case EROFS:
        return "読み取り専用のディスクです";
    case EIO:
        return "入出力エラー（ディスクが外されたか壊れています）";
    case EFBIG:
        return "ファイルが大きすぎます";
    default:
        return std::generic_category().message(error);
    }
}

int diskFullError()
{
    return ENOSPC;
}

bool isAlreadyExistsError(int error)
{
    return error == EEXIST;
}

bool isFolderError(int error)
{
    // EISDIR is the code for a folder opened where a file was wanted.
    return error == EISDIR;
}

bool isInUseError(int)
{
    // A file open in another program can be written and renamed over on Linux.
    return false;
}
