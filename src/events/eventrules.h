#pragma once
// The amounts of the random events and the shop events. Every amount is a base times a
// drawn multiple times the current year; losses of an offer and of a recession are two
// thirds of that, cut down to a whole number.
#include <cstdint>

namespace brova::events {

// base x draw x year, a whole number.
int32_t yearamount(int32_t base, int draw, int year);
// base x draw x year, divided by 3, times 2, cut down to a whole number (66 for 100 x 1 x 1).
int32_t twothirds(int32_t base, int draw, int year);

// The birthday of a one-player game: a present of 100 x draw(5) x year.
int32_t birthdaypresent(int draw, int year);
// The birthday gift of a game of 2 to 4 players: 100 x (draw(players) + 1) x year.
int32_t birthdaygift(int draw, int year);
// What every other slot sends towards the gift: gift / (players - 1), cut down.
int32_t birthdayshare(int32_t gift, int players);
// The boom of the random-event window: 100 x draw(10) x year, for every slot.
int32_t boomgain(int draw, int year);
// The recession: two thirds of 100 x draw(3) x year, from every slot.
int32_t recessionloss(int draw, int year);

// A shop's boom: the kind's boom base x draw(10) x year.
int32_t shopboom(int32_t base, int draw, int year);
// A won offer: base x draw(7) x year.
int32_t offergain(int32_t base, int draw, int year);
// A lost offer: two thirds of base x draw(6) x year.
int32_t offerloss(int32_t base, int draw, int year);
// The hotel pays the terrorists: 500 x draw(14) x year.
int32_t bombpayment(int draw, int year);
// The bomb goes off: 1000 x draw(19) x year.
int32_t bombdamage(int draw, int year);
// The convenience store is robbed: 100 x draw(15) x year.
int32_t robberyloss(int draw, int year);

} // namespace brova::events
