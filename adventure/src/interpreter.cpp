// The command interpreter: the typed line against the first-word table and its word tables.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "console.h"
#include "fw/program.h"
#include "fw/string.h"
#include "history.h"
#include "program.h"

namespace adventure {

namespace {

// One answer line. withHp appends the hit points and " HP" to the text.
struct Reply {
    std::string_view text;
    // This points at one of the shared colour globals rather than holding a copy. That lets the
    // tables be built before CreateColors fills those globals, because the pointer is read only
    // when an answer is appended.
    const std::shared_ptr<TColor>* color;
    bool withHp = false;
};

enum class Effect { None, Kill, End };

// A row of the second-word tables.
struct SecondRow {
    std::vector<std::string_view> words;
    std::vector<Reply> replies;
    Effect effect = Effect::None;
};

// A table of second words. Without an own answer for a word it lacks, the command answers as
// it does alone.
struct SecondTable {
    std::span<const SecondRow> rows;
    std::vector<Reply> otherWord;
    // otherWord is read only when this flag is true, and it is always answered without an effect.
    bool hasOtherWord = false;
};

// A row of the first-word table; a row with a second table reads a second word.
struct FirstRow {
    std::vector<std::string_view> words;
    std::vector<Reply> replies;
    Effect effect = Effect::None;
    // A second table is consulted only when exactly two words were typed. A single word always
    // gets the row's own replies and effect.
    const SecondTable* second = nullptr;
};

const Reply kOk{"OK.", &green};

const std::array kLookRows{
    SecondRow{{"ME", "SELF"},
              {{"You are a Counter-Terrorist, equipped with an M16, ", &magenta, true}}},
    SecondRow{{"AROUND"}, {{"The new graphics card was totally worth it!", &black}}},
    SecondRow{{"MAP"}, {{"It's PASK_3_de", &black}}},
    SecondRow{{"TEAM", "TEAMS"},
              {{"You did not kill them - better than usual.", &black},
               {"There are some Terrorists left.", &black}}},
};
const SecondTable kLookTable{kLookRows, {{"I don't see anything like that.", &red}}, true};

const std::array kFireRows{
    SecondRow{{"ME", "SELF"},
              {kOk, {"You managed to hit yourself. The other players laugh at you.", &red}},
              Effect::Kill},
    SecondRow{{"TERRORIST", "TERRORISTS"}, {{"There is nobody around.", &blue}}},
};
const SecondTable kFireTable{kFireRows, {}, false};

const std::array kGoRows{
    SecondRow{{"N", "NORTH"}, {kOk, {"You have been pwned by a grue.", &red}}, Effect::Kill},
    SecondRow{{"S", "SOUTH"}, {kOk, {"You have been Shot in the back.", &red}}, Effect::Kill},
    SecondRow{{"E", "EAST"}, {kOk, {"Someone faster than you knifed you.", &red}}, Effect::Kill},
    SecondRow{
        {"W", "WEST"}, {kOk, {"The last thing you hear is intense gunfire.", &red}}, Effect::Kill},
};
const SecondTable kGoTable{kGoRows, {}, false};

// Rows are tried in order and the first row with a matching word wins. The quoted 'HELP' row
// matches only when the apostrophes are typed too, because the line is upper-cased but keeps its
// punctuation.
const std::array kFirstRows{
    FirstRow{{"'HELP'"}, {{"You are not the sharpest sword in the armory, are you?", &magenta}}},
    FirstRow{{"HELP"},
             {{"One or Two Words per sentences; LOOK, SHOOT, GO, DEFUSE...", &green},
              {"...and many more :D", &cyan}}},
    FirstRow{{"END", "QUIT"}, {}, Effect::End},
    FirstRow{
        {"CHEAT", "WALLHACK", "AIMBOT"}, {{"Gardo: You have been banned!", &red}}, Effect::Kill},
    FirstRow{{"RUN"},
             {{"You run like a headless chicken, and soon you are headless.", &red}},
             Effect::Kill},
    FirstRow{{"WAIT", "CAMP", "KNEEL"},
             {kOk,
              {"You sit down, and wait a little while.", &black},
              {"It's a fun Game, is it not?", &black}}},
    FirstRow{{"BUNNYJUMP", "BUNNYHOP"}, {{"You never figured out how to do THAT.", &black}}},
    FirstRow{{"JUMP"},
             {kOk, {"You Jump and...", &black}, {"... a Sniper saw you for a brief moment.", &red}},
             Effect::Kill},
    FirstRow{{"THROW"},
             {{"You throw away your Weapon.", &black}, {"Hu, what's that? A tin can?", &red}},
             Effect::Kill},
    FirstRow{{"SAY"}, {{"You don't have anything to say.", &black}}},
    FirstRow{{"DEFUSE"}, {{"There is no Bomb around.", &black}}},
    FirstRow{{"LOOK"}, {{"Look at... what?", &red}}, Effect::None, &kLookTable},
    FirstRow{{"FIRE", "SHOOT"},
             {{"Great shot! You have shown it to this barrel!", &blue}},
             Effect::None,
             &kFireTable},
    FirstRow{{"GO", "MOVE"}, {{"In wich direction?", &blue}}, Effect::None, &kGoTable},
};
// An empty line also gets this answer, because no table key is empty.
const std::vector<Reply> kUnknownWord{{"I don't understand", &red}};
const Reply kTooManyWords{"Only One or Two Words, thank you.", &red};

constexpr size_t kMaxWords = 2;

// Returns true on the first key that compares equal by fw::StringCompare. The line is upper-cased
// before it is split, which is why every key is written in capitals.
bool Matches(const std::vector<std::string_view>& keys, const fw::String& word) {
    for (std::string_view key : keys) {
        if (fw::StringCompare(word, fw::String(key)) == 0) return true;
    }
    return false;
}

void Append(const Reply& reply) {
    fw::String text(reply.text);
    // Example: with hp 100, the ME/SELF look reply ends "...an M16, 100 HP".
    if (reply.withHp) text = fw::StringConcat(fw::StringConcat(text, fw::StringFromInt(hp)), " HP");
    TTxt::Addtext(text, *reply.color);
}

void Answer(const std::vector<Reply>& replies, Effect effect) {
    for (const Reply& reply : replies)
        Append(reply);
    // Kill only sets hp to 0. The death screen appears from the next frame, because Frame picks
    // the screen before any button acts.
    if (effect == Effect::Kill) hp = 0;
    if (effect == Effect::End) fw::End();
}

}  // namespace

void TConsole::Prozess_eingabe() {
    // Upper-casing first lets left-click lower case and right-click capitals match the same keys.
    const std::vector<fw::String> words = fw::StringSplit(fw::StringToUpper(line), " ");
    // The line is cleared before any answer, so refused and unknown commands also leave an empty
    // prompt.
    line = "";
    // Example: "look at me" splits into three words, so it gets only this refusal and no effect.
    if (words.size() > kMaxWords) {
        Append(kTooManyWords);
        return;
    }
    for (const FirstRow& row : kFirstRows) {
        if (!Matches(row.words, words[0])) continue;
        // Rows without a second table ignore a second word. For example, QUIT NOW answers and ends
        // exactly like QUIT.
        if (row.second && words.size() == kMaxWords) {
            for (const SecondRow& second : row.second->rows) {
                if (Matches(second.words, words[1])) {
                    Answer(second.replies, second.effect);
                    return;
                }
            }
            // No second row matched. LOOK answers with its otherWord line, while FIRE and GO fall
            // through to their one-word reply, so "GO UP" asks for a direction.
            if (row.second->hasOtherWord) {
                Answer(row.second->otherWord, Effect::None);
                return;
            }
        }
        Answer(row.replies, row.effect);
        return;
    }
    Answer(kUnknownWord, Effect::None);
}

}  // namespace adventure
