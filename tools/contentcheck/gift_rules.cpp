// Rules of the gifts and payments: every row of the family's table holds the
// constants and the ways on the story gives it.
#include "story/events/families.h"
#include "tools/contentcheck/fixed_content.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

namespace {

// A row's constants and ways on as "args a b c / to p q", the trailing zeros
// of each left out.
std::string RowText(const std::vector<int>& args, const std::vector<int>& redirects) {
    const auto words = [](std::vector<int> values) {
        while (!values.empty() && values.back() == 0) values.pop_back();
        std::string text;
        for (const int v : values) text += " " + std::to_string(v);
        return text;
    };
    return "args" + words(args) + " / to" + words(redirects);
}

}  // namespace

CONTENTCHECK_RULE(gift_rows) {
    std::map<int, std::string> have, want;
    for (const EventBody& row : GiftBodies())
        have[row.key] = RowText({row.args.begin(), row.args.end()}, {row.redirects.begin(), row.redirects.end()});
    for (const fixed_content::GiftRow& row : fixed_content::GiftRows())
        want[row.paragraph] = RowText(row.args, row.redirects);
    for (const auto& [paragraph, text] : want) {
        const auto it = have.find(paragraph);
        report.Check("gift row " + std::to_string(paragraph) +
                         " (story/events/gifts.cpp against GiftRows in tools/contentcheck/fixed_content.h)",
                     text, it == have.end() ? std::string("no row") : it->second);
    }
    std::vector<int> stray;
    for (const auto& [paragraph, text] : have)
        if (!want.count(paragraph)) stray.push_back(paragraph);
    report.Check(
        "gift rows in story/events/gifts.cpp without their row in GiftRows (tools/contentcheck/fixed_content.h)", "{}",
        Join(stray));
}
