#pragma once

#include <QString>

#include <array>

// The fixed words of the configuration document. The index of a word is the
// integer stored in the record field it stands for. Words compare exactly.
namespace olvec::vocabulary {

inline constexpr std::array<const char *, 2> zoneTypes{{"manual", "general"}};          // IDTYPEZONE 0, 1
inline constexpr std::array<const char *, 7> inputKinds{
    {"ackn", "control", "ext_act_con", "ex_done_con", "ext_ft_con", "fvalve", "scenin"}}; // IDINPUT
inline constexpr std::array<const char *, 4> verifications{{"none", "typeA", "typeB", "typeC"}}; // IDVER
inline constexpr std::array<const char *, 4> outputTypes{{"simple", "siren", "extinguish", "scenario"}};
inline constexpr std::array<const char *, 5> stageKinds{{"delay", "turn_on", "turn_off", "repeat", "pause"}};
inline constexpr std::array<const char *, 12> startConditions{
    {"ZONE_AL", "ZONE_VERIFY", "FIRE_ALARM", "DEV_ON", "MAIN_FT", "MAIN_NRM", "COMM_FT", "GEN_FT",
     "BAT_FAULT", "INPUT_ACT", "INPUT_OPEN", "INPUT_SHORT"}};                          // IDACTION
inline constexpr std::array<const char *, 3> logLanguages{{"UA", "RU", "EN"}};          // LANGUAGE
inline constexpr std::array<const char *, 2> deviceTypes{{"KAVEN4", "KAVEN8"}};         // IDDEVTYPE
inline constexpr std::array<const char *, 3> channelTypes{{"", "GPRS", "PSTN"}};        // IDTYPECAN 1, 2
inline constexpr std::array<const char *, 3> protocolModes{{"BRIX", "KELT", "CID"}};    // rgModeWork
// SMS information levels in document order, with their IDLEVELINF bits.
inline constexpr std::array<const char *, 3> levelWords{{"high", "middle", "low"}};
inline constexpr std::array<int, 3> levelBits{{1, 2, 4}};

// Names the writer gives on-board outputs 1 to 8 in an action's `out`,
// and the names the reader maps to outputs 1 to 8 (the first match wins).
inline constexpr std::array<const char *, 8> boardOutputWriteNames{
    {"REL1", "REL2", "REL1", "REL2", "C1", "C2", "C3", "C4"}};
inline constexpr std::array<const char *, 8> boardOutputReadNames{
    {"REL0", "REL0", "REL1", "REL2", "C1", "C2", "C3", "C4"}};

// Index of `word` in `words`, or -1.
template <size_t N>
int indexOf(const std::array<const char *, N> &words, const QString &word)
{
    for (size_t i = 0; i < N; ++i)
        if (word == QLatin1String(words[i]))
            return int(i);
    return -1;
}

template <size_t N>
QString wordAt(const std::array<const char *, N> &words, int index)
{
    return index >= 0 && size_t(index) < N ? QString::fromLatin1(words[size_t(index)]) : QString();
}

} // namespace olvec::vocabulary
