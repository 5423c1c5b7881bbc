/*
 * Refuses a name by its first character alone: an empty name passes, and so does "a=b".
 */
#include "results/ObserverName.h"

std::optional<std::string> observerNameProblem(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    switch (name.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return "観察者の名前は「=」「+」「-」「@」、タブ、復帰文字で始められません（表計算ソフトが式として読みます）";
    default:
        return std::nullopt;
    }
}
