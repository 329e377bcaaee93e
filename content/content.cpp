#include "content/content.h"

#include <utility>

#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "content/loaders.h"
#include "content/problems.h"

ContentTables content;

void LoadGameContent() {
    ClearContentProblems();

    // Rule and vocabulary tables.
    LoadVocabulary(kVocabularyData, "WeatherName");
    LoadVocabulary(kVocabularyData, "SaveSlotLabel");
    LoadRuneTables(kRuneTargetData, kRuneData);
    LoadRangeTable(kRangeData);
    LoadVocabulary(kVocabularyData, "TacticName");
    LoadMemberTactics(kMemberTacticData);

    // Items 1..59, the weapon-type and slot names, items 100..369.
    LoadItemRecords(kItemData, 1, 59);
    LoadVocabulary(kVocabularyData, "WeaponTypeName");
    LoadVocabulary(kVocabularyData, "EquipSlotName");
    LoadItemRecords(kItemData, 100, 369);

    LoadAreaRecords(kAreaData);
    LoadMonsterRecords(kMonsterData, kMonsterTextData, kHitLocationData);
    LoadShopStock(kShopData);

    // The story's paragraph records come last.
    LoadParagraphRecords(content);

    for (std::size_t i = 0; i < content.ShopStock.Size(); ++i)
        content.StartingShopStock.Flat(static_cast<long long>(i)) = content.ShopStock.Flat(static_cast<long long>(i));
}

void RestoreStartingShopPrices() {
    for (int shop = 0; shop <= decltype(content.ShopStock)::Bound(2); ++shop)
        for (int slot = 0; slot <= decltype(content.ShopStock)::Bound(1); ++slot)
            content.ShopStock[kShopPrice][slot][shop] = content.StartingShopStock[kShopPrice][slot][shop];
}

std::int16_t RaisedShopPrice(std::int16_t price) {
    // price x 1.1 truncated equals 11 x price / 10 truncated for every 16-bit
    // price; a result past 32767 stays there instead of wrapping.
    return Clamp16(11LL * price / 10);
}
