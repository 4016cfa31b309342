#pragma once

#include "engine/index_file.h"
#include "engine/sibling_file.h"
#include "engine/table.h"

#include <string>
#include <vector>

// The pages of one tag of a table's production index (its root, the root's children
// and the leaves left to right), for tests that damage them.
struct TagPages {
    uint32_t root = 0;
    std::vector<uint32_t> rootChildren, leaves;
};

inline TagPages pagesOf(const std::string& dbf, const std::string& name) {
    using namespace qorvel::engine;
    TagPages p;
    auto t = Table::open(dbf, OpenMode::SharedReadOnly);
    auto f = IndexFile::openCdx(siblingFile(dbf, ".CDX"), false, (*t)->fields());
    const IndexTag* tag = (*f)->find(name);
    PageFile& pages = (*f)->pages();
    const auto node = [&](uint32_t offset) { return *pages.node(offset, tag->header.keyLength, tag->format().pad()); };
    p.root = tag->header.root;
    p.rootChildren = node(p.root)->children;
    for (uint32_t leaf = tag->tree->first()->leaf; leaf != 0xFFFFFFFF; leaf = node(leaf)->right)
        p.leaves.push_back(leaf);
    return p;
}

// What a page freed by a tree looks like: an empty leaf without neighbours.
inline std::string blankLeaf() {
    std::string page(512, '\0');
    qorvel::engine::encodeCdxLeaf(qorvel::engine::CdxNode{}, 1, ' ', page.data());
    return page;
}
