/*
 * A table file declares the languages; each one's texts are loaded into a map, and one map is
 * current for string() to search. The constructor runs load(), which ends in selectByDevice(), and
 * that picks an id and passes it to set(). The override from setDeviceLanguage lives outside the
 * object, so it can be given before the table exists and is then used by the first load(). Once
 * the table is loaded, s_loaded lets the same call select again at once.
 */
#include "support/Language.h"

#include <cctype>
#include <pugixml.hpp>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "platform/UserDefault.h"

namespace {

const char* const kLanguagesPath = Language::kTablePath;

// A local static is built on first use, so the code can be set at any point of start-up, whatever
// the order in which globals are initialised.
std::string& deviceLanguageOverride() {
    static std::string code;
    return code;
}

// The loaded table, once there is one; the language override applies to it at once.
Language* s_loaded = nullptr;

// The key whose text is a language's own name, for the language picker.
const char* kNameKey = "language_name";

// False when the file cannot be read or does not parse. load_buffer copies the text, so doc stays
// valid after the local string is gone.
bool parseFile(const std::string& name, pugi::xml_document& doc) {
    std::string text;
    if (!platform::FileUtils::getInstance()->getStringFromFile(name, text)) return false;
    return static_cast<bool>(doc.load_buffer(text.data(), text.size()));
}

// A property-list value as text.
std::string plistValue(const pugi::xml_node& value) {
    // Booleans in a property list are empty elements, so the element's name is the value: <true/>
    // gives "true", while a string element gives its content.
    std::string kind = value.name();
    if (kind == "true" || kind == "false") return kind;
    return value.child_value();
}

}  // namespace

Language::Language() {
    load();
    s_loaded = this;
}

Language::~Language() {
    // Clears the pointer only when it is this object's, so that setDeviceLanguage does not reach a
    // destroyed table.
    if (s_loaded == this) s_loaded = nullptr;
}

void Language::load() {
    m_packs.clear();
    m_ids.clear();
    m_missing.clear();
    m_current.reset();
    m_currentId.clear();
    m_defaultId.clear();

    pugi::xml_document doc;
    // A file that cannot be read leaves doc without a root. pugixml's null nodes then give empty
    // values and no children, so the loop below does nothing and no language becomes current.
    parseFile(kLanguagesPath, doc);
    pugi::xml_node root = doc.document_element();
    if (!root) {
        platform::FileUtils* files = platform::FileUtils::getInstance();
        std::string full = files->fullPathForFilename(kLanguagesPath);
        if (full.empty()) full = files->getResourceRoot() + kLanguagesPath;
        platform::Log::print("WARNING!!! Language wasnt loaded. Cannot open laguages path [%s]", full.c_str());
    }
    pugi::xml_node languages = root.child("languages");
    m_defaultId = languages.attribute("default").value();
    for (pugi::xml_node declaration : languages.children()) {
        if (declaration.type() != pugi::node_element) continue;
        // Only the first attribute counts: its name is the language id and its value the path of
        // the text file.
        pugi::xml_attribute first = declaration.first_attribute();
        if (!first) continue;
        if (!platform::FileUtils::getInstance()->isFileExist(first.value())) {
            // Said once, when the table is read; the language is not chosen by itself then.
            platform::Log::print("warning: the language file %s of '%s' is missing; its texts are not shown",
                                 first.value(), first.name());
            m_missing.insert(first.name());
        }
        // Tested before the pack is stored, because the assignment below adds the id. A language
        // declared twice keeps its first place in m_ids, with the texts of the later file.
        if (!m_packs.count(first.name())) m_ids.push_back(first.name());
        m_packs[first.name()] = loadPack(first.value());
    }
    selectByDevice();
}

Language::PackPtr Language::loadPack(const std::string& path) {
    PackPtr pack = std::make_shared<Pack>();
    pugi::xml_document doc;
    if (!parseFile(path, doc)) return pack;
    pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is the next element after the key, past any comments or white space. When that
        // element is another key, this one has no value and is left out.
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value || std::string(value.name()) == "key") continue;
        std::string k = key.child_value();
        std::string text = plistValue(value);
        logfile::info("\t\tstring added: [%s] [%s]", k.c_str(), text.c_str());
        // When a key occurs twice in a file, the first text stays.
        pack->emplace(k, text);
    }
    return pack;
}

void Language::set(const std::string& id) {
    auto i = m_packs.find(id);
    if (i == m_packs.end()) {
        m_current.reset();
        m_currentId.clear();
        return;
    }
    m_current = i->second;
    m_currentId = id;
}

void Language::selectByDevice() {
    // A language whose file is missing still has an (empty) pack, so hasLanguage alone does not
    // show that it has texts.
    auto usable = [this](const std::string& id) { return hasLanguage(id) && !m_missing.count(id); };
    const std::string asked = deviceLanguageOverride();
    std::string id;
    if (!asked.empty()) {
        id = deviceLanguage();
        if (!hasLanguage(id)) {
            platform::Log::print("warning: there is no language '%s'; the texts are shown in English", asked.c_str());
            id = "en";
        }
    } else {
        const std::string stored = platform::UserDefault::getInstance()->getStringForKey(kUserLanguage);
        const std::string device = deviceLanguage();
        // With "de" stored but its file missing and the device set to "fr", "fr" is taken if it is
        // declared and present, else the default.
        if (usable(stored)) id = stored;
        else if (usable(device)) id = device;
        else id = m_defaultId;
    }
    // A language whose file is missing would show bare keys: English instead.
    if (m_missing.count(id) && hasLanguage("en") && !m_missing.count("en")) id = "en";
    set(id);
}

bool Language::choose(const std::string& id) {
    if (!hasLanguage(id) || m_missing.count(id)) return false;
    set(id);
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    // Written only when the stored choice differs, so picking the same language again costs no
    // flush. The override is left in place: a later load() would follow it, not this choice.
    if (settings->getStringForKey(kUserLanguage) != id) {
        settings->setStringForKey(kUserLanguage, id);
        settings->flush();
    }
    return true;
}

std::string Language::nativeName(const std::string& id) const {
    auto pack = m_packs.find(id);
    if (pack == m_packs.end()) return id;
    // Looked up in the language's own pack, not the current one, so every entry of a picker reads
    // in its own language.
    auto name = pack->second->find(kNameKey);
    return name != pack->second->end() && !name->second.empty() ? name->second : id;
}

std::string Language::string(const std::string& key) const {
    std::string result;
    std::string rest = key;
    while (true) {
        size_t open = rest.find('#');
        // A "#" without a partner ends the loop and stays in rest as ordinary text.
        if (open == std::string::npos) break;
        size_t close = rest.find('#', open + 1);
        if (close == std::string::npos) break;
        result += rest.substr(0, open);
        result += string(rest.substr(open + 1, close - open - 1));
        rest = rest.substr(close + 1);
    }
    if (m_current) {
        // An entry for the whole key, marks included, replaces the pieces put together above.
        // Without one, " +10% #Of radius#" is " +10% " plus the translation of "Of radius" plus an
        // empty rest.
        auto whole = m_current->find(key);
        if (whole != m_current->end())
            result = whole->second;
        else
            result += rest;
    }
    return result;
}

void Language::setDeviceLanguage(const std::string& code) {
    deviceLanguageOverride() = code;
    for (char& c : deviceLanguageOverride()) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s_loaded) s_loaded->selectByDevice();
}

std::string Language::deviceLanguage() {
    std::string code = deviceLanguageOverride().empty() ? platform::System::languageCode() : deviceLanguageOverride();
    // Ids are compared exactly, so a device code "FR" matches a declared "fr" only after this; ids
    // in the table have to be lower case to be found by it.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}
