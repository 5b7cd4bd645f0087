// Every picture, sheet, font, sound and text the game names is shipped: each entry of the content
// manifest exists (frames in their sheets, files, text keys in both languages), every picture has its
// half-size copy under low/, and every sheet and font reads cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kResources = ISLE_SOURCE_RESOURCES;
const std::string kManifest = std::string(ISLE_SOURCE_DIR) + "/assets/content-manifest.txt";

struct Entry {
    std::string kind, name, note;
    int line;
    bool optional() const { return note.find("optional") != std::string::npos; }
};

std::vector<Entry> readManifest() {
    std::vector<Entry> entries;
    std::ifstream in(kManifest);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string part;
        while (std::getline(ss, part, '\t')) f.push_back(part);
        if (f.size() < 2) continue;
        entries.push_back({f[0], f[1], f.size() > 2 ? f[2] : "", number});
    }
    return entries;
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// Ground pictures are painted from their level files, so images/maps/mapN.jpg is due once the level
// file ini/maps/map(N-1).xml exists.
bool groundPictureDue(const std::string& name) {
    const std::string prefix = "images/maps/map";
    if (name.compare(0, prefix.size(), prefix) != 0) return true;
    int n = std::atoi(name.c_str() + prefix.size());
    return exists(kResources + "/ini/maps/map" + std::to_string(n - 1) + ".xml");
}

// Frame names of a sheet, read straight from its property list.
std::set<std::string> sheetFrames(const std::string& plistPath) {
    std::set<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_file(plistPath.c_str())) return names;
    pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) != "frames") continue;
        pugi::xml_node frames = k.next_sibling("dict");
        for (pugi::xml_node f = frames.child("key"); f; f = f.next_sibling("key")) names.insert(f.text().get());
    }
    return names;
}

std::set<std::string> textKeys(const std::string& plistPath) {
    std::set<std::string> keys;
    pugi::xml_document doc;
    if (!doc.load_file(plistPath.c_str())) return keys;
    for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k; k = k.next_sibling("key"))
        keys.insert(k.text().get());
    return keys;
}

std::string unescapeKey(const std::string& key) {
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '\\' && i + 1 < key.size() && key[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += key[i];
        }
    }
    return out;
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(exists(kManifest)) << "the content manifest is missing: " << kManifest;
        entries = readManifest();
        ASSERT_FALSE(entries.empty());
    }
    std::vector<Entry> entries;
};

}  // namespace

TEST_F(ContentTest, EveryFrameIsInItsSheetAtFullAndHalfSize) {
    std::map<std::string, std::set<std::string>> full, low;
    for (const Entry& e : entries) {
        if (e.kind != "frame") continue;
        size_t sep = e.name.find("::");
        ASSERT_NE(sep, std::string::npos) << "manifest line " << e.line;
        std::string sheet = e.name.substr(0, sep), frame = e.name.substr(sep + 2);
        if (!full.count(sheet)) {
            full[sheet] = sheetFrames(kResources + "/" + sheet);
            low[sheet] = sheetFrames(kResources + "/low/" + sheet);
        }
        if (e.optional()) continue;
        EXPECT_TRUE(full[sheet].count(frame)) << sheet << " lacks " << frame << " (manifest line " << e.line << ")";
        EXPECT_TRUE(low[sheet].count(frame)) << "low/" << sheet << " lacks " << frame;
    }
}

TEST_F(ContentTest, EveryFileSheetFontAndSoundExistsWithItsHalfSizeCopy) {
    for (const Entry& e : entries) {
        if (e.kind == "frame" || e.kind == "textkey" || e.kind == "data" || e.optional()) continue;
        if (!groundPictureDue(e.name)) continue;
        EXPECT_TRUE(exists(kResources + "/" + e.name)) << e.kind << " " << e.name << " (manifest line " << e.line << ")";
        // Pictures, sheets and fonts have half-size copies for small screens.
        if (e.kind == "image" || e.kind == "sheet" || e.kind == "font") {
            EXPECT_TRUE(exists(kResources + "/low/" + e.name)) << "low/" << e.name;
        }
    }
}

// Half-size text stays readable: every font's small-screen copy is baked at 10 px or more.
TEST_F(ContentTest, EveryHalfSizeFontIsAtLeastTenPixels) {
    int fonts = 0;
    for (const Entry& e : entries) {
        if (e.kind != "font") continue;
        std::ifstream in(kResources + "/low/" + e.name);
        std::string header;
        ASSERT_TRUE(std::getline(in, header)) << "low/" << e.name;
        const size_t at = header.find(" size=");
        ASSERT_NE(at, std::string::npos) << "low/" << e.name << ": " << header;
        EXPECT_GE(std::abs(std::atoi(header.c_str() + at + 6)), 10) << "low/" << e.name << ": " << header;
        ++fonts;
    }
    EXPECT_GT(fonts, 0) << "the manifest names no font";
}

TEST_F(ContentTest, EveryTextKeyIsInEveryLanguage) {
    pugi::xml_document langs;
    ASSERT_TRUE(langs.load_file((kResources + "/lang/lang.xml").c_str()));
    std::vector<std::string> files;
    // The first element holds `languages`, whose children each declare one language by their first
    // attribute (id = text file).
    for (pugi::xml_node l : langs.first_child().child("languages").children())
        if (l.first_attribute()) files.push_back(l.first_attribute().value());
    ASSERT_GE(files.size(), 2u) << "English and Russian";
    for (const std::string& file : files) {
        std::set<std::string> keys = textKeys(kResources + "/" + file);
        EXPECT_FALSE(keys.empty()) << file;
        for (const Entry& e : entries) {
            if (e.kind != "textkey" || e.optional()) continue;
            EXPECT_TRUE(keys.count(unescapeKey(e.name))) << file << " lacks '" << e.name << "'";
        }
    }
}
