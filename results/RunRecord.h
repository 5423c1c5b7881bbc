#pragma once
// Every judgment of this run, written to a file or not, for the analysis. The judgments are
// kept in blocks that never move once made, so that an append after 100,000 judgments
// costs what the first one did: no reallocation copies the run on the answer's path.
// Used on the window's thread only.
#include <cstddef>
#include <vector>

#include "results/Judgment.h"

class RunRecord {
public:
    void append(Judgment judgment);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Judgment& operator[](std::size_t index) const;

    // A copy of all, in the order made, for the analysis.
    std::vector<Judgment> judgments() const;

private:
    static constexpr std::size_t blockSize = 4096;

    std::vector<std::vector<Judgment>> blocks_; // each reserved to blockSize
    std::size_t size_ = 0;
};
