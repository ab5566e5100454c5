/*
 * Loads the database tables at start-up and post-processes the CG table, then looks CG images up
 * by name. GxLoadDatabases loads db_cgmode.txt into both cgMode and cgParams. It then splits each
 * cgMode file name so that cgMode keeps the bare name and cgParams receives the text after it. The
 * split must come before GxCompleteCGCounts and before any FindCGImage call, because until then
 * the slots still carry the "|" suffixes and would not equal a bare file name.
 */
#include "data/GxDatabases.h"

#include "base/GxString.h"

GxDatabases* GxGetDatabases()
{
    return GxCurrentInstance<GxDatabases>::Get();
}

void GxLoadDatabases(GxDatabases& databases)
{
    databases.avgChar.Load(u"data/db_avgchar.txt");
    databases.bgmMode.Load(u"data/db_bgmmode.txt");
    databases.cgMode.Load(u"data/db_cgmode.txt");
    // Loading the same file gives cgParams the same IDs, groups and counts; only its FileName
    // slots are replaced by the split below.
    databases.cgParams.Load(u"data/db_cgmode.txt");
    databases.rpMode.Load(u"data/db_rpmode.txt");
    databases.uiModule.Load(u"data/db_uimodule.txt");
    databases.uiLayout.Load(u"data/db_uilayout.txt");
    databases.effect.Load(u"data/db_effect.txt");
    GxSplitCGFileNames(databases.cgMode, databases.cgParams);
    GxCompleteCGCounts(databases.cgMode);
}

void GxSplitCGFileNames(DBCGMode& cgMode, DBCGMode& cgParams)
{
    for (int32_t row = 0; row < cgMode.GetCapacity(); ++row) {
        DBCGModeRow& names = *cgMode.GetRow(row);
        DBCGModeRow& params = *cgParams.GetRow(row);
        for (int slot = 0; slot < DBCGMode::kUsedFileNameSlots; ++slot) {
            std::u16string& name = names.FileName[slot];
            if (name.empty()) {
                continue;
            }
            // For example, "a.png|10|20" gives first 5, second 8 and third npos, so params become
            // "10|20" and the name "a.png". A name without "|" leaves params "|" and the name
            // unchanged. In "a|b|c|d", the "|d" part is dropped.
            const size_t first = name.find(u'|');
            const size_t second = first == std::u16string::npos ? first : name.find(u'|', first + 1);
            const size_t third = second == std::u16string::npos ? second : name.find(u'|', second + 1);
            const std::u16string_view text(name);
            // When second is npos the length wraps to a huge value, and substr clamps it to the
            // rest of the text.
            const std::u16string_view part2 = first == text.npos ? u"" : text.substr(first + 1, second - first - 1);
            const std::u16string_view part3 = second == text.npos ? u"" : text.substr(second + 1, third - second - 1);
            params.FileName[slot] = std::u16string(part2) + u"|" + std::u16string(part3);
            // When first is npos, min keeps the full size and the name is untouched.
            name.resize(std::min(first, name.size()));
        }
    }
}

void GxCompleteCGCounts(DBCGMode& cgMode)
{
    for (int32_t row = 0; row < cgMode.GetCapacity(); ++row) {
        DBCGModeRow& cg = *cgMode.GetRow(row);
        // Rows with no first file name, or with a Count already given in the file, are left alone.
        if (cg.FileName[0].empty() || cg.Count != 0) {
            continue;
        }
        for (int slot = 0; slot < DBCGMode::kUsedFileNameSlots; ++slot) {
            // Every non-empty slot among 0-30 counts, including slots that follow a gap.
            cg.Count += cg.FileName[slot].empty() ? 0 : 1;
        }
    }
}

GxCGImageLocation FindCGImage(const DBCGMode& cgMode, std::u16string_view fileName)
{
    const std::u16string wanted = GxFoldAsciiLower(fileName);
    for (int32_t row = 0; row < cgMode.GetCapacity(); ++row) {
        const DBCGModeRow& names = *cgMode.GetRow(row);
        for (int slot = 0; slot < DBCGMode::kUsedFileNameSlots; ++slot) {
            // Folding keeps the length, so the many empty slots are passed without a copy.
            const std::u16string& name = names.FileName[slot];
            if (name.size() == wanted.size() && GxFoldAsciiLower(name) == wanted) {
                return {true, row, slot};
            }
        }
    }
    // A miss returns found false with row and slot 0.
    return {};
}
