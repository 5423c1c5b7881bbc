/*
 * Maps each analysis flag to its Japanese phrase by a linear search of a fixed table, and joins a
 * list of flags with the ideographic comma.
 */
#include "report/FlagWords.h"

#include <array>
#include <utility>

#include "analysis/Flags.h"

std::string flagWords(std::string_view flag)
{
    static const std::array<std::pair<std::string_view, const char*>, flag::all.size()> words{{
        {flag::allLonger, "すべて「大」"},
        {flag::allShorter, "すべて「小」"},
        {flag::singleLevel, "比較刺激が1水準のみ"},
        {flag::completeSeparation, "完全分離"},
        {flag::quasiSeparation, "準完全分離"},
        {flag::noMaximum, "最尤推定値なし"},
        {flag::fitFailed, "当てはめ失敗"},
        {flag::flat, "傾き0"},
        {flag::reversed, "判断が逆向き"},
        {flag::pseOutsideLevels, "PSEが範囲外"},
        {flag::lapseAtLimit, "誤反応率が上限"},
        {flag::bootstrapUnstable, "ブートストラップ不安定"},
        {flag::noSpread, "錯視量がすべて同じ"},
    }};
    // A flag that is not in the table falls through and is returned unchanged.
    for (const auto& [key, text] : words)
        if (key == flag)
            return text;
    return std::string(flag);
}

std::string flagsWords(const std::vector<std::string>& flags)
{
    std::string text;
    // No separator goes before the first flag, and an empty list gives an empty string.
    for (const std::string& flag : flags)
        text += (text.empty() ? "" : "、") + flagWords(flag);
    return text;
}
