/*
 * Pads slot numbers to three digits: slot 7 gives "gamedata007.gd" and "thumb007.png".
 */
#include "data/GxSaveSlotFiles.h"

#include "base/GxFormat.h"

std::u16string GxGameDataFileName(int slot)
{
    return GxFormatText(u"gamedata%03d.gd", slot);
}

std::u16string GxThumbnailFileName(int slot)
{
    return GxFormatText(u"thumb%03d.png", slot);
}
