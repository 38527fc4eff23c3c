// The shipped catalogues as the build compiled them: each reads, and each translation has
// the placeholders of its source text, no more and no fewer.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "translation/LanguageChoice.h"
#include "translation/MessageCatalogue.h"

namespace kelvaro {
namespace {

std::multiset<std::string> placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text.substr(i, 2));
    return found;
}

std::vector<std::string> shippedLanguages() {
    std::vector<std::string> languages;
    std::istringstream list(KELVARO_LANGUAGES);
    for (std::string language; std::getline(list, language, ';');) languages.push_back(language);
    return languages;
}

TEST(CatalogueFiles, EveryTranslationKeepsItsSourcesPlaceholders) {
    for (const std::string& language : shippedLanguages()) {
        SCOPED_TRACE(language);
        std::ifstream file(CataloguePath(KELVARO_LOCALE_FOLDER, language), std::ios::binary);
        ASSERT_TRUE(file) << "not built";
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        const auto catalogue = MessageCatalogue::parse(bytes);
        ASSERT_TRUE(catalogue);
        for (const auto& [source, translation] : catalogue->entries())
            EXPECT_EQ(placeholders(source), placeholders(translation)) << source << " → " << translation;
    }
}

}  // namespace
}  // namespace kelvaro
