// Texts of the device: result-code explanations, pixel-format names and
// screen-mode names used by the logs.
#include "gfx/GxGraphicsNames.h"

#include <array>
#include <utility>

#include "base/GxFormat.h"

namespace {

// Pairs of result code and explanation, searched in order by GxResultCodeText; the first entry
// with an equal code wins, so the order of rows matters only if a code were listed twice.
constexpr std::pair<uint32_t, std::u16string_view> kErrorTexts[] = {
    {0x00000000, u"エラーは発生していません"},
    {0x80004001, u"実装されていません。"},
    {0x80004002, u"利用可能なオブジェクトインターフェイスがありません。"},
    {0x80004005, u"Direct3D サブシステム内で原因不明のエラーが発生しました。"},
    {0x8007000E, u"Direct3D が呼び出しを完了するための十分なメモリを割り当てることができませんでした。"},
    {0x80070057, u"無効なパラメータが関数に渡されました。"},
    {0x8876017C, u"Direct3D が処理を行うのに十分なディスプレイメモリがありません。"},
    {0x88760818, u"テクスチャサーフェイスのピクセルフォーマットが無効です。"},
    {0x88760819, u"色値に対して指定されているテクスチャブレンディング処理を、デバイスがサポートしていません。"},
    {0x8876081A, u"色値に対して指定されているテクスチャブレンディング引数を、デバイスがサポートしていません。"},
    {0x8876081B, u"アルファ チャンネルに対して指定されているテクスチャブレンディング処理を、デバイスがサポートしていません。"},
    {0x8876081C, u"アルファ チャンネルに対して指定されているテクスチャブレンディング引数を、デバイスがサポートしていません。"},
    {0x8876081D, u"デバイスがサポートしている数より多くのテクスチャフィルタリング処理を、アプリケーションが要求しています。"},
    {0x8876081E, u"現在のテクスチャフィルタは同時に使えません。"},
    {0x8876081F, u"デバイスが指定されたテクスチャ係数値をサポートしていません。"},
    {0x88760821, u"現在設定されているレンダリング ステートは同時に使えません。"},
    {0x88760822, u"デバイスが指定されたテクスチャフィルタをサポートしていません。"},
    {0x88760826, u"現在のテクスチャは同時に使えません。パレットの共有ができません。"},
    {0x88760827, u"内部ドライバ エラー。"},
    {0x88760866, u"要求された項目が見つかりませんでした。"},
    {0x88760867, u"指定されたバッファサイズに保持できる以上のデータが存在します。"},
    {0x88760868, u"デバイスは消失していますが現在リセットできません。レンダリングは不可能です。"},
    {0x88760869, u"デバイスは消失していますが、現在リセットできます。"},
    {0x8876086A, u"このデバイスは問い合わせたテクニックをサポートしていません。"},
    {0x8876086B, u"要求されたデバイスタイプが無効です。"},
    {0x8876086C, u"メソッドの呼び出しが無効です。例えばメソッドのパラメータが有効なポインタではありません。"},
    {0x88760B54, u"インデックス バッファを変更できません。"},
    {0x88760B55, u"メッシュが無効です。"},
    {0x88760B56, u"最適化テクニックとして、属性のソート (D3DXMESHOPT_ATTRSORT) はサポートされていません。"},
    {0x88760B57, u"スキニングがサポートされていません。"},
    {0x88760B58, u"指定された影響が多すぎます。"},
    {0x88760B59, u"データが無効です。"},
    {0x88760B5A, u"メッシュにデータが含まれていません。"},
    {0x88760B5B, u"同じ名前のフラグメントが既に存在しています。"},
    {0x88760B5C, u"最後の項目が削除できません。"},
};

// Packs four characters into one word with the first character in the lowest byte: FourCC('D',
// 'X', 'T', '1') is 0x44 | 0x58 << 8 | 0x54 << 16 | 0x31 << 24 = 0x31545844.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    // Each char goes through uint8_t first so that a char with its top bit set, where char is
    // signed, is not sign-extended across the higher bytes.
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// Format numbers and their names for GxFormatName; small plain numbers and four-character codes
// share one table and one linear search, and 0 matches the first row.
constexpr std::pair<uint32_t, std::u16string_view> kFormatNames[] = {
    {0, u"D3DFMT_UNKNOWN"},
    {20, u"D3DFMT_R8G8B8"},
    {21, u"D3DFMT_A8R8G8B8"},
    {22, u"D3DFMT_X8R8G8B8"},
    {23, u"D3DFMT_R5G6B5"},
    {24, u"D3DFMT_X1R5G5B5"},
    {25, u"D3DFMT_A1R5G5B5"},
    {26, u"D3DFMT_A4R4G4B4"},
    {27, u"D3DFMT_R3G3B2"},
    {28, u"D3DFMT_A8"},
    {29, u"D3DFMT_A8R3G3B2"},
    {30, u"D3DFMT_X4R4G4B4"},
    {31, u"D3DFMT_A2B10G10R10"},
    {32, u"D3DFMT_A8B8G8R8"},
    {33, u"D3DFMT_X8B8G8R8"},
    {34, u"D3DFMT_G16R16"},
    {35, u"D3DFMT_A2R10G10B10"},
    {36, u"D3DFMT_A16B16G16R16"},
    {40, u"D3DFMT_A8P8"},
    {41, u"D3DFMT_P8"},
    {50, u"D3DFMT_L8"},
    {51, u"D3DFMT_A8L8"},
    {52, u"D3DFMT_A4L4"},
    {60, u"D3DFMT_V8U8"},
    {61, u"D3DFMT_L6V5U5"},
    {62, u"D3DFMT_X8L8V8U8"},
    {63, u"D3DFMT_Q8W8V8U8"},
    {64, u"D3DFMT_V16U16"},
    {67, u"D3DFMT_A2W10V10U10"},
    {FourCC('U', 'Y', 'V', 'Y'), u"D3DFMT_UYVY"},
    {FourCC('R', 'G', 'B', 'G'), u"D3DFMT_R8G8_B8G8"},
    {FourCC('Y', 'U', 'Y', '2'), u"D3DFMT_YUY2"},
    {FourCC('G', 'R', 'G', 'B'), u"D3DFMT_G8R8_G8B8"},
    {FourCC('D', 'X', 'T', '1'), u"D3DFMT_DXT1"},
    {FourCC('D', 'X', 'T', '2'), u"D3DFMT_DXT2"},
    {FourCC('D', 'X', 'T', '3'), u"D3DFMT_DXT3"},
    {FourCC('D', 'X', 'T', '4'), u"D3DFMT_DXT4"},
    {FourCC('D', 'X', 'T', '5'), u"D3DFMT_DXT5"},
    {70, u"D3DFMT_D16_LOCKABLE"},
    {71, u"D3DFMT_D32"},
    {73, u"D3DFMT_D15S1"},
    {75, u"D3DFMT_D24S8"},
    {77, u"D3DFMT_D24X8"},
    {79, u"D3DFMT_D24X4S4"},
    {80, u"D3DFMT_D16"},
    {81, u"D3DFMT_L16"},
    {82, u"D3DFMT_D32F_LOCKABLE"},
    {83, u"D3DFMT_D24FS8"},
    {84, u"D3DFMT_D32_LOCKABLE"},
    {85, u"D3DFMT_S8_LOCKABLE"},
    {100, u"D3DFMT_VERTEXDATA"},
    {101, u"D3DFMT_INDEX16"},
    {102, u"D3DFMT_INDEX32"},
    {110, u"D3DFMT_Q16W16V16U16"},
    {FourCC('M', 'E', 'T', '1'), u"D3DFMT_MULTI2_ARGB8"},
    {111, u"D3DFMT_R16F"},
    {112, u"D3DFMT_G16R16F"},
    {113, u"D3DFMT_A16B16G16R16F"},
    {114, u"D3DFMT_R32F"},
    {115, u"D3DFMT_G32R32F"},
    {116, u"D3DFMT_A32B32G32R32F"},
    {117, u"D3DFMT_CxV8U8"},
    {118, u"D3DFMT_A1"},
    {119, u"D3DFMT_A2B10G10R10_XR_BIAS"},
    {199, u"D3DFMT_BINARYBUFFER"},
};

// Indexed directly by screen mode, so a name's position is its mode number (0 to 13); more than 14
// initialisers fail to compile, fewer leave empty names at the end.
constexpr std::array<std::u16string_view, 14> kScreenModeNames = {
    u"SCRMODE_WINDOW",       u"SCRMODE_WINDOWSIZE",   u"SCRMODE_FULLSCREEN",    u"SCRMODE_FULLSCREENX2",
    u"SCRMODE_FULL320X240",  u"SCRMODE_FULL640X480",  u"SCRMODE_FULL800X600",   u"SCRMODE_FULL1024X576",
    u"SCRMODE_FULL1024X768", u"SCRMODE_FULL1280X720", u"SCRMODE_FULL1280X800",  u"SCRMODE_FULL1280X960",
    u"SCRMODE_FULL1280X1024", u"SCRMODE_FULL1920X1080",
};

}  // namespace

// Linear scan of kErrorTexts; the result is a fresh copy, so callers may keep or change it.
std::u16string GxResultCodeText(uint32_t code)
{
    for (const auto& [value, text] : kErrorTexts)
        if (value == code) return std::u16string(text);
    // An unlisted code still yields a message, with the code in hex, so callers never get an empty
    // text.
    return GxFormatText(u"未知のエラーです。(code:0x%x)", code);
}

// Same linear lookup as GxResultCodeText, but an unlisted format gives the fixed text "ERROR" and
// not its number.
std::u16string GxFormatName(uint32_t format)
{
    for (const auto& [value, name] : kFormatNames)
        if (value == format) return std::u16string(name);
    return u"ERROR";
}

// The returned view points into the static table of literals, so it stays valid for the whole run.
std::u16string_view GxScreenModeName(int mode)
{
    // Negative modes and modes past the table give an empty view without touching the array.
    if (mode < 0 || mode >= static_cast<int>(kScreenModeNames.size())) return u"";
    return kScreenModeNames[static_cast<size_t>(mode)];
}
