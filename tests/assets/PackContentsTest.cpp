// The pack holds every file the manifest names, the committed content, and
// the notes on the font it ships.
#include <gtest/gtest.h>

#include <set>

#include "PackReader.h"

namespace assets_test {
namespace {

// The row counts are pinned per kind, so adding or dropping an asset in the manifest means
// changing the number here too. EXPECT lets the loop go on and report each kind that is off.
TEST(PackContents, ManifestCopyIsComplete) {
    ASSERT_TRUE(fs::exists(manifestPath())) << manifestPath();
    const std::pair<const char*, size_t> counts[] = {{"sheet", 30}, {"frame", 490}, {"image", 45}, {"bmfont", 15},
                                                     {"ttf", 1},    {"sound", 18},  {"music", 1}};
    for (const auto& [kind, count] : counts) EXPECT_EQ(rowsOfKind(kind).size(), count) << kind;
}

// Frames are left out of the kinds checked, because they are regions inside sheet atlases and have
// no file of their own.
TEST(PackContents, EveryManifestFileExists) {
    ASSERT_TRUE(fs::is_directory(packRoot())) << "no pack at " << packRoot() << ": build the asset_pack target";
    std::string missing;
    for (const char* kind : {"sheet", "image", "bmfont", "ttf", "sound", "music"})
        for (const ManifestRow* row : rowsOfKind(kind)) {
            const fs::path file = packRoot() / row->name;
            // file_size throws for a missing path, so the is_regular_file test has to come first.
            // Names are gathered into one string, and a single failure then lists them all.
            if (!fs::is_regular_file(file) || fs::file_size(file) == 0) missing += " " + row->name;
        }
    EXPECT_EQ(missing, "") << "missing or empty in the pack";
}

TEST(PackContents, CommittedContentIsCopiedUnchanged) {
    const fs::path content = sourceDir() / "content";
    if (!fs::is_directory(content)) GTEST_SKIP() << "no content/ in this checkout";
    std::vector<fs::path> files;
    for (const char* table : {"QuestTable.json", "LanguageTable.json"})
        if (fs::exists(content / table)) files.push_back(content / table);
    if (fs::is_directory(content / "tiled"))
        for (const auto& entry : fs::directory_iterator(content / "tiled"))
            if (entry.path().extension() == ".tmx") files.push_back(entry.path());
    if (files.empty()) GTEST_SKIP() << "content/ holds no chunks or tables yet";
    for (const fs::path& file : files) {
        // The path below content/ is kept: content/tiled/a.tmx is compared with tiled/a.tmx under
        // the pack root.
        const fs::path copy = packRoot() / fs::relative(file, content);
        // readFile gives an empty string for a file it can't open, so a missing copy fails against
        // a source that has content.
        EXPECT_EQ(readFile(copy), readFile(file)) << copy << " differs from " << file;
    }
}

TEST(PackContents, PackNamesItsFontSubstitution) {
    // Neither file is checked for existence first: a missing one reads as empty text, and the
    // searches in it then fail.
    const std::string readme = readFile(packRoot() / "README.md");
    const std::string license = readFile(packRoot() / "LICENSE-fonts.txt");
    EXPECT_NE(readme.find("SeoulNamsan.ttf"), std::string::npos);
    EXPECT_NE(readme.find("DejaVu Sans Bold"), std::string::npos);
    EXPECT_NE(license.find("Bitstream Vera"), std::string::npos) << "the licence text is not the DejaVu one";
    EXPECT_NE(license.find("DejaVu"), std::string::npos);
}

TEST(PackContents, ContactSheetsCoverEverySheet) {
    for (const ManifestRow* sheet : rowsOfKind("sheet")) {
        // stem drops both folder and extension, so plist/ui/u_icon.plist needs contact_u_icon.png.
        const fs::path contact = contactDir() / ("contact_" + fs::path(sheet->name).stem().string() + ".png");
        EXPECT_TRUE(readPng(contact).ok) << contact;
    }
    EXPECT_TRUE(readPng(contactDir() / "contact_images.png").ok);
    EXPECT_TRUE(readPng(contactDir() / "contact_fonts.png").ok);
    // Review pictures stay out of the pack itself.
    for (const auto& entry : fs::recursive_directory_iterator(packRoot()))
        EXPECT_EQ(entry.path().filename().string().rfind("contact_", 0), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace assets_test
