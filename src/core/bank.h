#pragma once
// The money rules of the roulette squares, the bank square and the event squares' draw.
#include <QString>
#include <cstdint>
#include <functional>

#include "core/records.h"

namespace brova {

// A roulette's amount: its number times 100 times the year, in 32 bits (9 × 100 × 99 at most).
int32_t rouletteamount(int16_t number, int16_t year);

// The income after one more owned slot: income + price × percent / 100, rounded to the
// nearest whole number with halves to even. The product is exact; the rest is in double.
int32_t addslotincome(int32_t income, int32_t price, int16_t percent);

// The income of one city's slots owned by `player`, added to `income` slot by slot.
int32_t addcityincome(int32_t income, const townrecord& town, int16_t player);

// The bank's payout for `player`: cities 1 to 20 read in order into townbuf (which then
// holds city 20), every owned slot added and rounded in turn.
int32_t shopincome(int16_t player);

// The two lines of the board's message panel after the bank's payout.
QString bankownerline(const QString& playername);
QString bankamountline(int32_t amount);

// True when at least one of the city's four places has an owner.
bool hasowner(const townrecord& town);

// True when any of the 20 cities of the working city file has an owned place.
bool anyownedplace();

// The shop event's draw: eventtown is drawn from 1 to 20 until the city read for it
// (`afterread` runs after every read) has an owned place, then eventslot from 1 to 4 until
// that slot is owned. Every city with an owned place is equally likely, whatever the number
// of its owned places. Answers false, drawing nothing, when no city has an owned place.
bool drawshopevent(const std::function<void()>& afterread = {});

} // namespace brova
