/*
 * Merges the judgments of several sources, keeping each (session, series, trial) once, at its
 * first place in source order. A hash map from key to first place finds repeats. A repeat whose
 * results-file row matches is counted as a duplicate, while one that differs throws, naming both
 * places. Kept judgments are moved out of the sources only after the scan, so the map's string
 * pointers stay valid throughout.
 */
#include "results/DistinctJudgments.h"

#include <functional>
#include <tuple>
#include <unordered_map>

#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

namespace {

// The session is held by pointer into the sources rather than copied; equality compares the
// strings pointed to, so equal sessions from different sources match.
struct Key {
    const std::string* session;
    std::int32_t series;
    std::int32_t trial;

    friend bool operator==(const Key& a, const Key& b)
    {
        return std::tie(*a.session, a.series, a.trial) == std::tie(*b.session, b.series, b.trial);
    }
};

struct KeyHash {
    // Combines the session's hash with series and trial, shifting series by four bits before the
    // xor; equal keys hash alike because every part depends only on the compared values.
    std::size_t operator()(const Key& k) const
    {
        const std::size_t h = std::hash<std::string>()(*k.session);
        return h ^ (std::hash<std::int64_t>()((std::int64_t(k.series) << 4) ^ k.trial) + 0x9e3779b97f4a7c15 +
                    (h << 6) + (h >> 2));
    }
};

struct Place {
    std::size_t source;
    std::size_t index;
};

// Uses the file's line when the source has one for this index, and otherwise a 1-based position,
// so index 2 gives "3 件目".
std::string placeText(const JudgmentSource& source, std::size_t index)
{
    if (index < source.lines.size())
        return source.name + " の " + std::to_string(source.lines[index]) + " 行目";
    return source.name + " の " + std::to_string(index + 1) + " 件目";
}

} // namespace

DistinctJudgments distinctJudgments(std::vector<JudgmentSource> sources)
{
    // The keys point into the sources, which stay where they are until the end.
    std::unordered_map<Key, Place, KeyHash> seen;
    std::size_t total = 0;
    for (const JudgmentSource& source : sources)
        total += source.judgments.size();
    // Reserving room for every judgment avoids any rehash during the scan.
    seen.reserve(total);

    std::vector<Place> kept;
    kept.reserve(total);
    DistinctJudgments result;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const std::vector<Judgment>& judgments = sources[s].judgments;
        for (std::size_t i = 0; i < judgments.size(); ++i) {
            const Judgment& j = judgments[i];
            // try_emplace inserts only for a new key; for a repeat, the map keeps the first place.
            const auto [at, isNew] = seen.try_emplace(Key{&j.session, j.series, j.trial}, Place{s, i});
            if (isNew) {
                kept.push_back({s, i});
                continue;
            }
            const Place first = at->second;
            const Judgment& earlier = sources[first.source].judgments[first.index];
            // Rows are compared as the results file writes them, so reaction times that print
            // alike to one decimal count as identical.
            if (resultsRow(earlier) != resultsRow(j))
                throw EConflictingJudgments("同じ判断（セッション " + j.session + "、系列 " + std::to_string(j.series) +
                                            "、試行 " + std::to_string(j.trial) + "）の内容が 2 か所で違います: " +
                                            placeText(sources[first.source], first.index) + " と " +
                                            placeText(sources[s], i));
            ++result.duplicates;
        }
    }
    result.judgments.reserve(kept.size());
    // The moves come only after the scan because the map's keys point at session strings inside
    // these judgments.
    for (const Place& p : kept)
        result.judgments.push_back(std::move(sources[p.source].judgments[p.index]));
    return result;
}
