#pragma once
// The battles the benchmarks measure, on the desktop and in the browser: a level without a
// tutorial, with ground and air routes, over an empty scene.

class GameGS;

class BattleScenes {
public:
    static constexpr float kFrame = 1.f / 45;
    static constexpr int kLevel = 3;
    // The crowds come onto the field over this many frames.
    static constexpr int kReleaseFrames = 300;

    // A new battle of the level, started by a tap, with plenty of health; with `towers`, a tower
    // on every place (the ack-ack and the flare gun by turns).
    static GameGS* startBattle(bool towers);
    // The battle with `count` creeps of both layers spread along its routes, none of which can
    // die; the level's own waves wait. Drawing is off when it returns.
    static GameGS* battleWithCreeps(int count);
    // `count` towers of the six kinds on a grid of extra places across the field.
    static void addTowers(GameGS* battle, int count);
};
