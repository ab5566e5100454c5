// Project records: the layer tree's links and the name lookups.
#include "scene/GxNcProject.h"

GxSimpleTree::~GxSimpleTree()
{
    Clear();
}

void GxSimpleTree::Insert(GxSimpleNode* node, GxSimpleNode* parent, GxSimpleNode* after)
{
    // The node is spliced in after `after`, or at the front of its parent's child list (or the
    // root list). `after` must be a child of `parent`. The node's own children are left untouched.
    node->parent = parent;
    node->prevSibling = after;
    GxSimpleNode*& first = parent ? parent->firstChild : m_Root;
    GxSimpleNode*& slot = after ? after->nextSibling : first;
    node->nextSibling = slot;
    if (slot) slot->prevSibling = node;
    slot = node;
}

void GxSimpleTree::Clear()
{
    // Iterative, so a deep tree cannot exhaust the stack.
    GxSimpleNode* node = m_Root;
    m_Root = nullptr;
    // The walk descends to a leaf and unlinks it from its parent's child list. It then moves to
    // the next sibling, or back to the parent, which becomes a leaf once its last child is
    // unlinked. When `ownsNodes` is false, nodes are unlinked but not deleted.
    while (node) {
        if (node->firstChild) {
            node = node->firstChild;
            continue;
        }
        GxSimpleNode* next = node->nextSibling ? node->nextSibling : node->parent;
        if (node->parent && node->parent->firstChild == node) node->parent->firstChild = node->nextSibling;
        if (ownsNodes) delete node;
        node = next;
    }
}

void GxNcProject::ClearContent()
{
    // The project name and the issuable IDs are kept.
    motionGroups.clear();
    stageCount = 0;
    imageSetFileNames.clear();
}

const GxNcMotionGroup* FindMotionGroup(const GxNcProject* project, std::u16string_view groupName)
{
    if (!project) return nullptr;
    for (const auto& group : project->motionGroups) {
        if (group->m_MotionGroupName == groupName) return group.get();
    }
    return nullptr;
}

const GxNcMotion* FindMotion(const GxNcMotionGroup* group, std::u16string_view motionName)
{
    if (!group) return nullptr;
    for (const auto& motion : group->motions) {
        if (motion->m_MotionName == motionName) return motion.get();
    }
    return nullptr;
}

int32_t FindLayerIndex(const GxNcMotion* motion, std::u16string_view layerName, const GxNcLayerTrack** layer)
{
    // The output is cleared first, so it is null on every path that returns -1.
    if (layer) *layer = nullptr;
    if (!motion) return -1;
    for (size_t i = 0; i < motion->layers.size(); ++i) {
        if (motion->layers[i].m_LayerName != layerName) continue;
        if (layer) *layer = &motion->layers[i];
        return static_cast<int32_t>(i);
    }
    return -1;
}
