/*
 * Keeps judgments in blocks of blockSize and finds one by its block and its slot.
 */
#include "results/RunRecord.h"

void RunRecord::append(Judgment judgment)
{
    // Reserving the full block means push_back never reallocates, so judgments already stored
    // never move.
    if (blocks_.empty() || blocks_.back().size() == blockSize) {
        blocks_.emplace_back();
        blocks_.back().reserve(blockSize);
    }
    blocks_.back().push_back(std::move(judgment));
    ++size_;
}

const Judgment& RunRecord::operator[](std::size_t index) const
{
    // For example, index 5000 is block 1, slot 904.
    return blocks_[index / blockSize][index % blockSize];
}

std::vector<Judgment> RunRecord::judgments() const
{
    std::vector<Judgment> all;
    all.reserve(size_);
    for (const auto& block : blocks_)
        all.insert(all.end(), block.begin(), block.end());
    return all;
}
