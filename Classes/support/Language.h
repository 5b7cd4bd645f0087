#pragma once
// Texts in the player's language. Every caption is written in code as a key (usually the English
// text) and shown through string(key). Parts of a key between two "#" are translated on their own,
// so " +10% #Of radius#" keeps " +10% " and translates "Of radius". The languages and their text
// files are declared in "lang/lang.xml". The language is, in this order: the one --lang asks for,
// the one the player chose in the language picker (stored), the device's when it is declared, the
// file's default.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/support.h"

class Language : public mlSinglton<Language> {
public:
    // The table of languages: each one's id and text file.
    static constexpr const char* kTablePath = "lang/lang.xml";
    using Pack = std::map<std::string, std::string>;
    using PackPtr = std::shared_ptr<Pack>;

    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // Reads "lang/lang.xml" and every declared text file, then selects the language (see above).
    // Runs on first use; running it again starts from nothing.
    void load();
    // A new table from one text file (a property-list dictionary); empty when it cannot be read.
    static PackPtr loadPack(const std::string& path);
    // Makes that language current; an id that was not declared leaves no current table.
    void set(const std::string& id);
    // The text to show for `key`.
    std::string string(const std::string& key) const;

    // The id of the current language, "" when there is none.
    const std::string& currentId() const { return m_currentId; }
    bool hasLanguage(const std::string& id) const { return m_packs.count(id) != 0; }
    // The declared languages in the order of "lang/lang.xml", each once.
    const std::vector<std::string>& ids() const { return m_ids; }
    // The name of a declared language in that language (its "language_name" text), else its id.
    std::string nativeName(const std::string& id) const;

    // The player's choice: makes a declared language current and stores it for the next runs.
    // False (and nothing changes) for a language that is not declared or whose file is missing.
    bool choose(const std::string& id);

    // Stands in for the device's language code and for the stored choice (the --lang option); ""
    // goes back to them. Takes effect at once when the texts are already loaded. A code that names
    // no declared language shows English and says so once.
    static void setDeviceLanguage(const std::string& code);
    // The code the selection uses: the one set above, else the device's.
    static std::string deviceLanguage();

private:
    friend class mlSinglton<Language>;
    Language();
    ~Language();
    void selectByDevice();

    std::map<std::string, PackPtr> m_packs;
    std::vector<std::string> m_ids;    // declared, in document order
    std::set<std::string> m_missing;   // declared languages whose file is not there
    PackPtr m_current;
    std::string m_currentId;
    std::string m_defaultId;
};

// The current language's text for `key`: what the screens write for every caption.
inline std::string text(const std::string& key) { return Language::shared()->string(key); }
