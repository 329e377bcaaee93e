// The words that presume: phrases of the prose that hold only at some hours,
// in some weathers or with some party (trades at work, markets and crowds,
// light from the sky, dawn, dusk, night, the lamps lit, rain and storm,
// plural address, a companion spoken to or of as present). Gathered by
// reading the story's records, not from any one page.
//
// The continuity check holds every page it shows to this table, whatever
// the page's "??" line declares: a page shown in a state where one of its
// words does not hold is a finding, naming the page, the word and the
// state. A phrase that uses such a word without presuming it (a negation, a
// memory, a likeness: 「夜が明けた」「月の光みてえに」) is named in its
// record's "?=" line, and the check lists every such excuse.
//
// A word's `presumes` names facts of tools/story/facts.h, blank
// between them, each bare (it must hold) or after '!' (it must not).
#pragma once

#include <span>
#include <string_view>

namespace continuity {

struct PresumingWord {
    std::string_view word;      // UTF-8, as the prose writes it
    std::string_view presumes;  // fact names, blank between, '!' for "not"
    std::string_view kind;      // for the reader of a finding
};

inline constexpr PresumingWord kPresumingWords[] = {
    // Light from the sky, the sun, the day.
    {"日の光", "day", "daylight"},
    {"陽の光", "day", "daylight"},
    {"昼の光", "day", "daylight"},
    {"朝の光", "day", "daylight"},
    {"陽光", "day", "daylight"},
    {"日差し", "day sun", "sunshine"},
    {"陽射し", "day sun", "sunshine"},
    {"照りつけ", "day sun", "sunshine"},
    {"青空", "day sun", "a blue sky"},
    {"明るい空", "day", "a bright sky"},
    {"陽炎", "day sun", "heat haze"},
    {"陽にかざ", "day", "held up to the sun"},
    {"日だまり", "day sun", "a sunny spot"},
    {"木漏れ日", "day sun", "sun through leaves"},
    {"光の差す", "day", "light falling from the sky"},
    {"光が差しこ", "day", "light falling from the sky"},
    {"光が差し込", "day", "light falling from the sky"},
    {"差し込む光", "day", "light falling from the sky"},
    {"差しこむ光", "day", "light falling from the sky"},
    {"外の光", "day", "daylight from outside"},
    {"ガラス越しの光", "day", "daylight through glass"},
    {"明かり取りから落ちる光", "day", "daylight through a skylight"},
    {"細い光が差", "day", "light falling from the sky"},
    {"細い光の筋", "day", "light falling from the sky"},
    {"かすかな光が見える", "day", "daylight far above"},
    {"光を落としていた", "day", "sunlight through coloured glass"},
    {"昼下がり", "day", "early afternoon"},
    {"昼どき", "day", "noon"},
    {"真昼", "day", "midday"},
    {"朝日", "dawn", "the rising sun"},
    {"朝霧", "dawn", "morning mist"},
    {"明るい草原", "day", "a sunlit meadow"},
    // Added by the story5b reading (pages 400-2699).
    {"羽根の影", "day sun", "a sail's or a vane's shadow on the grass"},
    // Dawn.
    {"夜明けの光", "dawn", "dawn"},
    {"朝焼け", "dawn", "dawn"},
    {"東の空が白", "dawn", "dawn"},
    {"明けの明星", "dawn", "dawn"},
    // Dusk.
    {"夕日", "dusk", "dusk"},
    {"夕焼け", "dusk", "dusk"},
    {"夕暮れ", "dusk", "dusk"},
    {"夕闇", "dusk", "dusk"},
    {"黄昏", "dusk", "dusk"},
    {"日が暮れ", "dusk", "dusk"},
    {"日の暮れた", "dark", "after sunset"},
    {"日が傾", "dusk", "dusk"},
    // Night and the dark.
    {"月明かり", "night dry", "moonlight"},
    {"月の光", "night dry", "moonlight"},
    {"月夜", "night dry", "a moonlit night"},
    {"星明かり", "night dry", "starlight"},
    {"星空", "night dry", "a starry sky"},
    {"満天の星", "night dry", "a starry sky"},
    {"星がひとつだけ光って", "night dry", "a star seen"},
    {"夜空", "night", "the night sky"},
    {"真夜中", "night", "midnight"},
    {"夜更け", "night", "late night"},
    {"夜の闇", "night", "the night"},
    {"寝静ま", "night", "a town asleep"},
    {"今夜は", "evening", "tonight"},
    {"今宵", "evening", "tonight"},
    {"夜も更け", "night", "late night"},
    {"灯りがともり", "dark", "lamps lit"},
    {"灯がともり", "dark", "lamps lit"},
    {"明かりがともり", "dark", "lamps lit"},
    // Batch story5a.
    {"夜中の客", "night", "a customer at night"},
    // Added by the story5b reading (pages 400-2699).
    {"暗くなってから叩", "!dark", "advice for the dark, given before it"},
    // Weather.
    {"雨が降", "rain", "rain falling"},
    {"雨の中", "rain", "in the rain"},
    {"雨粒", "rain", "raindrops"},
    {"小雨", "rain", "rain"},
    {"大雨", "rain", "rain"},
    {"土砂降り", "rain", "a downpour"},
    {"雷鳴", "storm", "thunder"},
    {"稲妻", "storm", "lightning"},
    {"嵐", "storm", "a storm"},
    // Trades at work, markets and crowds (open hours).
    {"火花が星のように散る", "work", "a smith at the anvil"},
    {"槌を振り下ろし", "work", "a smith at the anvil"},
    {"呼び込みの声", "work", "criers at the stalls"},
    {"値を叫ぶ", "work", "a market at its trade"},
    {"天秤の皿が揺れ", "work", "money-changers at their trade"},
    {"人垣", "work", "a crowd"},
    {"見物人", "work", "a crowd watching"},
    {"歓声", "work", "a crowd cheering"},
    {"人だかり", "work", "a crowd"},
    {"人混み", "work", "a crowd"},
    {"雑踏", "work", "a crowd"},
    {"喧騒", "work", "a crowd"},
    {"客でにぎわ", "work", "a full house"},
    {"客で賑わ", "work", "a full house"},
    {"たちでいっぱい", "work", "a full room"},
    {"行き交", "work", "a busy street"},
    {"いつになく賑わ", "work", "a full house"},
    {"人込みをかき分け", "work", "a crowd"},
    {"人混みをかき分け", "work", "a crowd"},
    {"積み荷を下ろして", "work", "porters unloading"},
    {"汗を拭きながら", "work", "porters at work"},
    {"網の目を繕", "work dry", "a net mended outdoors"},
    {"帆を干", "work dry", "sails drying"},
    {"子供たちが遊", "day", "children at play"},
    {"子どもたちが遊", "day", "children at play"},
    {"声を張り上げ", "work", "a crier at work"},
    {"爪を磨いて", "work", "a clerk at the counter"},
    {"店番をして", "work", "a shopkeeper at the counter"},
    {"片付けに来た", "work", "a worker clearing up"},
    {"舟を出して", "work", "a boat putting out"},
    {"小石を並べて遊", "day", "a child at play"},
    {"帳面をつけて", "work", "a clerk at the books"},
    {"帳簿をつけて", "work", "a clerk at the books"},
    {"算盤を弾", "work", "a merchant at his sums"},
    {"空き樽を転が", "work", "a tavern keeper at work"},
    {"金槌を振る", "work", "a craftsman at work"},
    {"粉だらけの手", "work", "a baker at work"},
    {"干し肉を配って", "work", "food handed out in the street"},
    {"笑い声が聞こえ", "work", "a crowd laughing"},
    {"通る者をひとりひとり改め", "work", "a gate checking a stream of travellers"},
    {"酔って歌", "evening", "a drunk singing"},
    // Batch story5a.
    {"今日もくり返", "work", "a daily round told as today's"},
    {"隣の卓の御者が", "work", "diners at the inn's next table"},
    // Added by the story5b reading (pages 400-2699).
    {"渡し守が客を待", "work", "a ferryman waiting for fares"},
    {"苫の下で番を", "work", "a ferryman at his post"},
    {"店番の少年", "work", "a boy at the counter"},
    {"商う店先が", "work", "goods spread out before the shops"},
    // Dry weather and a clear view.
    {"雲の海", "dry", "a sea of cloud below"},
    {"一望でき", "day dry", "a view over the land"},
    {"一望のもと", "day dry", "a view over the land"},
    {"地平まで", "day dry", "a view to the horizon"},
    {"見渡せ", "day dry", "a view over the land"},
    {"見下ろせ", "day dry", "a view from above"},
    {"見える限り", "day dry", "a view to the horizon"},
    {"遠目にも", "day dry", "a thing seen from afar"},
    {"尖塔が見え", "day dry", "a spire seen from afar"},
    {"すっかり明るく", "day dry", "broad daylight"},
    {"澄んだ小川", "dry", "clear running water"},
    {"乾いた枯れ草", "dry", "dry grass out of doors"},
    {"乾いて転が", "dry", "dry dung out of doors"},
    {"砂がさらさら", "dry", "dry sand running"},
    {"石畳に筋を引", "dry", "a trail on open paving"},
    {"はためく肌着", "dry", "washing hung out"},
    {"洗濯物のはため", "dry", "washing hung out"},
    {"城壁の影が映って", "day dry", "a reflection on the water"},
    {"ほの白く浮かん", "day", "daylight through glass"},
    // Added by the story5b reading (pages 400-2699).
    {"網が干され", "dry", "nets hung out to dry"},
    {"干した蛸", "dry", "the catch hung out to dry"},
    {"乾いた街道", "dry", "a dry road"},
    // What the party has done.
    {"子供たちがさらわれてから", "!children.freed", "the children still missing"},
    // Plural address and a party of more than one.
    {"あなたたち", "companion", "plural address"},
    {"あなたがた", "companion", "plural address"},
    {"あなた方", "companion", "plural address"},
    {"あんたたち", "companion", "plural address"},
    {"あんたら", "companion", "plural address"},
    {"お前たち", "companion", "plural address"},
    {"お前ら", "companion", "plural address"},
    {"貴様ら", "companion", "plural address"},
    {"汝ら", "companion", "plural address"},
    {"そなたら", "companion", "plural address"},
    {"君たち", "companion", "plural address"},
    {"皆さま", "companion", "plural address"},
    {"皆様", "companion", "plural address"},
    {"皆さん", "companion", "plural address"},
    {"旦那方", "companion", "plural address"},
    {"お客さん方", "companion", "plural address"},
    {"旅の衆", "companion", "plural address"},
    {"お二人", "companion", "plural address"},
    {"二人とも", "companion", "plural address"},
    {"仲間たち", "companion", "companions present"},
    {"ほかのお人", "companion", "companions present"},
    {"そなたの一行", "companion", "a party of more than one"},
    {"ともに歩んだ者", "companion", "companions who walked with the hero"},
    {"仲間の娘", "girl", "the party's girl present"},
    // A companion spoken of as present.
    {"ラスティンが", "rastin", "Rastin present"},
    {"ラスティンは", "rastin", "Rastin present"},
    {"シモンが", "simon", "Simon present"},
    {"シモンは", "simon", "Simon present"},
    {"エルフィが", "elfie", "Elfie present"},
    {"エルフィは", "elfie", "Elfie present"},
    {"ドーラが", "dora", "Dora present"},
    {"ドーラは", "dora", "Dora present"},
    {"シドが", "sid", "Sid present"},
    {"シドは", "sid", "Sid present"},
};

inline std::span<const PresumingWord> PresumingWords() { return kPresumingWords; }

}  // namespace continuity
