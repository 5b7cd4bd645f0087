#pragma once
// The level's tutorial as the board drives it: steps kept by event name, each shown at most once
// per level load as a message on the battle scene's interface. The steps are display nodes of the
// scenes layer (TutorialManager, Tutorial); the board reaches them only through this interface and
// makes its own manager with the maker the scenes layer installs. Without a maker the board runs
// every level as one without tutorial.

#include <memory>
#include <string>

namespace platform {
class Node;
class Ref;
}  // namespace platform
namespace pugi {
class xml_node;
}

// The events the board raises; a level's tutorial holds at most one step for each.
inline const std::string kTutorialStartGame = "startgame";
inline const std::string kTutorialSelectPlace = "selectplace";
inline const std::string kTutorialSelectAckAck = "selectackack";
inline const std::string kTutorialStartWave = "startwave";
inline const std::string kTutorialCollectGold = "collectgold150";
inline const std::string kTutorialBuyLaser = "buylaser";
inline const std::string kTutorialUpgradeLaser = "upglaser";
inline const std::string kTutorialWaveRotorplanes = "waverotorplanes";
inline const std::string kTutorialBuyFlaregun = "buyflaregun";
inline const std::string kTutorialUpgradeFlaregun = "upgflaregun";
inline const std::string kTutorialFinishGame = "finishgame";
inline const std::string kTutorialFailedGame = "failedgame";

class ITutorialManager {
public:
    // One step on the screen.
    class IStep {
    public:
        virtual std::string getEventName() const = 0;
        // Fades the step out; once it has gone it reports tutorialDidClosed to the board.
        virtual void close(platform::Ref* sender) = 0;
        // True when a tap on the step closes it (the player's "dismiss").
        virtual bool closesOnTap() const { return true; }
        // The node the board adds to the battle scene's interface.
        virtual platform::Node* getNode() = 0;

    protected:
        ~IStep() = default;
    };

    using Maker = std::unique_ptr<ITutorialManager> (*)();

    virtual ~ITutorialManager() = default;

    // Reads the `tutorial` element of a level file; steps already held stay unless one of the same
    // event replaces them.
    virtual void load(const pugi::xml_node& tutorial) = 0;
    // The step of the event, made once: null when there is none (or it was shown already).
    virtual IStep* create(const std::string& eventName) = 0;
    // The step on the screen, or null.
    virtual IStep* getCurrentEvent() const = 0;

    // The scenes layer names how managers are made; a null maker takes the tutorial away.
    static void setMaker(Maker maker);
    // A new manager, or null when no maker is installed.
    static std::unique_ptr<ITutorialManager> make();
};
