#ifndef TOLVANE_BENCH_REPORT_IMAGE_TREE_H
#define TOLVANE_BENCH_REPORT_IMAGE_TREE_H

// A tree of small valid image files of every format the report reads, in folders of a
// hundred, made once per folder and count and reused by later runs while the formats are
// the same.

#include <cstddef>
#include <string>

// Makes `count` files below `folder` unless a previous run made them; each file is padded
// to `paddedBytes` where its header is shorter (0: no padding).
void MakeImageTree(const std::string& folder, std::size_t count, std::size_t paddedBytes);

#endif
