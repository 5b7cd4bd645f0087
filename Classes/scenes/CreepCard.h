#pragma once
// The card of one creep kind: its picture, its name and what a player needs to know to fight it —
// health, speed, armour, ground or air, the money it pays and what it resists or is weak to. It is
// the tower card (TowerInfo) with these lines on it: the battle shows it over the pause screen
// the first time a kind appears, the encyclopedia whenever the player asks.

#include <string>

class TowerInfo;

class CreepCard {
public:
    // What the lines say. The battle fills in the creep it met (wave health, difficulty and its
    // reward); the encyclopedia the catalogue's health and the rewards the levels give.
    struct Figures {
        float health = 0.f;
        float speed = 0.f;   // design units a second, full size
        float armour = 0.f;
        bool air = false;
        int rewardLow = 0, rewardHigh = 0;   // equal: one amount
        float fireResist = 1.f, iceResist = 1.f, electroResist = 1.f;
    };

    // The catalogue's figures of a kind (rewards 0: the caller knows them).
    static Figures catalogueFigures(const std::string& kind);
    // The lowest and highest reward any level file's waves give the kind (both 0 when none).
    static void rewardsInLevels(const std::string& kind, int& low, int& high);

    // The kind's name on screen, and the card's lines (health, speed, armour, ground or air,
    // reward) in the running language.
    static std::string kindName(const std::string& kind);
    static std::string linesText(const Figures& figures);
    // What it resists and what it is weak to, for the card's lower panel.
    static std::string resistText(const Figures& figures);
    // A picture of the kind from the creep sheet: its body (a tank with its turret on).
    static std::string pictureFrame(const std::string& kind);

    // A new card at scale 0, as TowerInfo::create gives it, with `note` in its lower panel.
    static TowerInfo* create(const std::string& kind, const Figures& figures, const std::string& note);
};
