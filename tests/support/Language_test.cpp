/*
 * Checks how Language picks the current language and looks up texts in it, against a small set of
 * files written into the test's own folder. The choice goes from the override given to
 * setDeviceLanguage(), to the player's stored choice, to the device's LANGUAGE variable, and last
 * to the default of the list. Language::shared() and the environment outlive a single test, so the
 * fixture loads the shipped files again afterwards and the tests that change LANGUAGE put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SupportFixture.h"
#include "platform/UserDefault.h"
#include "support/Language.h"

using support_test::writeFile;

namespace {

// Wraps key and string pairs in a complete property list, so that the callers write just the
// entries.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries + "</dict>\n</plist>\n";
}

// Languages of a small installation: "ru" is the default, "de" is declared without a file.
class LanguageTest : public support_test::SupportFixture {
protected:
    // The base class comes first, because it makes m_dir and points the resource root at the
    // source tree. The root is then moved to the small installation before load() reads from it.
    void SetUp() override {
        SupportFixture::SetUp();
        m_root = m_dir + "/res";
        // The attribute's name is the language's id and its value the path of the text file. The
        // <item> element counts as much as a <language>, while its second attribute adds no
        // language.
        writeFile(m_root + "/lang/lang.xml",
                  "<?xml version=\"1.0\"?>\n<texts>\n  <languages default=\"ru\">\n"
                  "    <language en=\"lang/en.plist\"/>\n    <item ru=\"lang/ru.plist\" extra=\"ignored\"/>\n"
                  "    <language de=\"lang/missing.plist\"/>\n  </languages>\n</texts>\n");
        // Beside plain texts this holds the odd entries that the key test needs: a key with hashes
        // that has a text of its own, a key with a single hash, a number instead of a string, and
        // a repeated key.
        writeFile(m_root + "/lang/en.plist",
                  plist("<key>Garage</key><string>Hangar</string>\n"
                        "<key>language_name</key><string>English</string>\n"
                        "<key>Of radius</key><string>range</string>\n"
                        "<key>Of damage</key><string>damage</string>\n"
                        "<key> +40% #Of radius#</key><string>Best range</string>\n"
                        "<key>a#b</key><string>hash</string>\n"
                        "<key>Count</key><integer>7</integer>\n"
                        "<key>Twice</key><string>first</string>\n"
                        "<key>Twice</key><string>second</string>\n"));
        // Has no language_name on purpose, so nativeName("ru") must fall back to the id.
        writeFile(m_root + "/lang/ru.plist", plist("<key>Garage</key><string>Ангар</string>\n"));
        platform::FileUtils::getInstance()->setResourceRoot(m_root);
        // Overrides whatever language the machine running the tests has, so the tests start in
        // English although the list's default is Russian.
        Language::setDeviceLanguage("en");
        Language::shared()->load();
    }
    // The order matters: the base class restores the resource root first, so the load() at the end
    // reads the shipped files. Without that load the shared object would keep the small tables for
    // the tests that follow.
    void TearDown() override {
        SupportFixture::TearDown();   // back to the shipped files
        Language::setDeviceLanguage("");
        Language::shared()->load();
    }
    std::string m_root;
};

}  // namespace

TEST_F(LanguageTest, TheDeviceLanguagePicksADeclaredLanguageOrTheDefault) {
    struct Case {
        const char* device;
        const char* chosen;
    } cases[] = {{"en", "en"}, {"ru", "ru"}, {"EN", "en"},
                 {"de", "en"},    // declared, but its file is missing: English, not bare keys
                 {"fr", "en"}};   // not declared: asked for by name (--lang), so English
    for (const Case& c : cases) {
        Language::setDeviceLanguage(c.device);   // already loaded: takes effect at once
        EXPECT_EQ(Language::shared()->currentId(), c.chosen) << c.device;
    }
    // Without the override, the device's own language decides.
    const char* saved = std::getenv("LANGUAGE");
    // Copies the value, because the pointer from getenv() may no longer be valid once setenv()
    // changes the variable.
    std::string savedValue = saved ? saved : "";
    setenv("LANGUAGE", "fr_FR", 1);
    // An empty string removes the override. French now comes from the device instead of being
    // asked for by name, and the result differs: the default "ru" here, "en" for "fr" in the table
    // above.
    Language::setDeviceLanguage("");
    EXPECT_EQ(Language::shared()->currentId(), "ru") << "a device language the game lacks gets the default";
    // Changing the variable does not tell Language anything, so load() follows to have it read
    // again.
    setenv("LANGUAGE", "ru_RU", 1);
    Language::shared()->load();
    EXPECT_EQ(Language::shared()->currentId(), "ru");
    // English is not the default, so this result can come only from the device's language.
    setenv("LANGUAGE", "en_GB", 1);
    Language::shared()->load();
    EXPECT_EQ(Language::shared()->currentId(), "en");
    // A variable that was not set must be removed again, since an empty value is not the same as
    // none.
    if (saved)
        setenv("LANGUAGE", savedValue.c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

TEST_F(LanguageTest, ThePlayersChoiceIsStoredAndWinsOverTheDeviceButNotOverTheOption) {
    Language* lang = Language::shared();
    EXPECT_EQ(lang->ids(), (std::vector<std::string>{"en", "ru", "de"})) << "in the list's order";
    EXPECT_EQ(lang->nativeName("en"), "English");
    EXPECT_EQ(lang->nativeName("ru"), "ru") << "a table without its name shows the id";
    EXPECT_EQ(lang->nativeName("xx"), "xx");

    // Neither an undeclared language nor one without its file can be chosen; nothing is stored.
    for (const char* refused : {"xx", "de", ""}) {
        // "de" is in ids() but has no text file, so being declared is not enough to be chosen.
        EXPECT_FALSE(lang->choose(refused)) << refused;
        EXPECT_EQ(lang->currentId(), "en") << refused;
    }
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    EXPECT_EQ(settings->getStringForKey(kUserLanguage), "");

    ASSERT_TRUE(lang->choose("ru"));
    EXPECT_EQ(lang->currentId(), "ru");
    EXPECT_EQ(lang->string("Garage"), "Ангар");
    EXPECT_EQ(settings->getStringForKey(kUserLanguage), "ru");
    // The next run: the stored choice wins over an English device...
    Language::setDeviceLanguage("");
    const char* saved = std::getenv("LANGUAGE");
    std::string savedValue = saved ? saved : "";
    // The device says English, so the "ru" below can come only from the stored choice.
    setenv("LANGUAGE", "en_US", 1);
    lang->load();
    EXPECT_EQ(lang->currentId(), "ru");
    // ...the option wins over the stored choice and leaves it stored...
    Language::setDeviceLanguage("en");
    // No load() is needed: a new override takes effect at once.
    EXPECT_EQ(lang->currentId(), "en");
    EXPECT_EQ(settings->getStringForKey(kUserLanguage), "ru");
    // ...and a stored language that is gone from the list (or was never there) is passed over.
    settings->setStringForKey(kUserLanguage, "xx");
    // Makes Language choose again. LANGUAGE is still en_US, so with the unknown "xx" passed over
    // the device decides, not the default "ru".
    Language::setDeviceLanguage("");
    EXPECT_EQ(lang->currentId(), "en");
    if (saved)
        setenv("LANGUAGE", savedValue.c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

TEST_F(LanguageTest, KeysAreTranslatedWholeOrByTheirHashParts) {
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"Garage", "Hangar"},
        {"No such key", "No such key"},
        {"#Of damage#", "damage"},
        {" +10% #Of radius# \n +10% #Of damage#", " +10% range \n +10% damage"},
        {" +40% #Of radius#", "Best range"},   // the whole key wins over its parts
        {"#Unknown# left", "Unknown left"},
        {"#Of damage", "#Of damage"},          // a single "#" is part of the key
        {"a#b", "hash"},
        {"x #Of radius# #y", "x range #y"},
        {"Count", "7"},
        {"Twice", "first"},                    // a repeated key keeps its first text
        {"", ""},
    };
    // The whole key is tried first. Failing that, the text between a pair of hashes is looked up
    // and put in its place, and a part without a text stays as it is minus its hashes. So "x #Of
    // radius# #y" becomes "x range #y": the third hash has no partner and remains.
    for (const Case& c : cases) EXPECT_EQ(Language::shared()->string(c.key), c.text) << c.key;
}

TEST_F(LanguageTest, AMissingTextFileShowsKeysAndAnUndeclaredLanguageShowsNothing) {
    Language* lang = Language::shared();
    // Unlike choose(), set() accepts "de" although it has no texts, so lookups then show the keys
    // themselves.
    lang->set("de");
    EXPECT_EQ(lang->string("Garage"), "Garage");
    EXPECT_EQ(lang->string(" +10% #Of radius#"), " +10% Of radius");
    lang->set("xx");
    EXPECT_EQ(lang->currentId(), "");
    EXPECT_EQ(lang->string("Garage"), "");
    EXPECT_EQ(lang->string(" +10% #Of radius# left"), " +10% ") << "only the fixed characters before the parts";
}

TEST_F(LanguageTest, AMissingLanguageListIsReportedAndLeavesNoTable) {
    std::string empty = m_dir + "/empty";
    // Writing any file creates the folder, giving a resource root that exists but has no
    // lang/lang.xml.
    writeFile(empty + "/readme.txt", "");
    platform::FileUtils::getInstance()->setResourceRoot(empty);
    ::testing::internal::CaptureStderr();
    Language::shared()->load();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("WARNING!!! Language wasnt loaded. Cannot open laguages path [" + empty + "/lang/lang.xml]"),
              std::string::npos)
        << log;
    // SetUp had loaded the small installation, so this also shows that a failed load() drops the
    // earlier tables.
    EXPECT_EQ(Language::shared()->currentId(), "");
    EXPECT_EQ(Language::shared()->string("Garage"), "");
}

TEST_F(LanguageTest, TheShippedFilesDeclareEnglishAndRussian) {
    // Replaces the small installation from SetUp. The "en" override stays in force, which is why
    // English is current below.
    platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
    Language* lang = Language::shared();
    lang->load();
    EXPECT_TRUE(lang->hasLanguage("en"));
    EXPECT_TRUE(lang->hasLanguage("ru"));
    EXPECT_EQ(lang->currentId(), "en");
    EXPECT_EQ(lang->string("Island0"), "Coral");
    EXPECT_EQ(lang->string("Tap for close"), "Tap to close");
    Language::setDeviceLanguage("ru");
    // Differing from the English text is not enough, as a missing entry would show the bare key.
    // The next check rules that out.
    EXPECT_NE(lang->string("Island0"), "Coral");
    EXPECT_NE(lang->string("Island0"), "Island0");
}
