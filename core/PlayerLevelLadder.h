#pragma once
// Which player level unlocks which gun or power-up. Built once, read-only afterwards.

#include <cstddef>
#include <map>
#include <string>

class PlayerLevelLadder {
public:
    class Reward {
    public:
        virtual ~Reward() = default;
        virtual bool IsCurrencyReward() const = 0;
        virtual bool IsUnlockReward() const = 0;
    };

    class UnlockableReward : public Reward {
    public:
        UnlockableReward() = default;
        explicit UnlockableReward(std::string name) : Name(std::move(name)) {}

        bool IsCurrencyReward() const override { return false; }
        bool IsUnlockReward() const override { return true; }
        bool Equals(const Reward& other) const;
        bool operator==(const UnlockableReward& other) const { return Name == other.Name; }
        std::size_t GetHashCode() const;

        // A gun or power-up name.
        std::string Name;
    };

    // The ladder holds none; callers still test a reward's kind.
    class CurrencyReward : public Reward {
    public:
        explicit CurrencyReward(int amount) : Amount(amount) {}
        bool IsCurrencyReward() const override { return true; }
        bool IsUnlockReward() const override { return false; }

        int Amount = 0;
    };

    class RewardCalculator {
    public:
        // Adds one entry and returns the calculator, so the ladder reads as one chain.
        RewardCalculator& WithUnlockableReward(int index, UnlockableReward reward);
        // The entry of exactly that level, or nullptr.
        const UnlockableReward* GetReward(int index) const;

        // Player level to reward, ascending.
        std::map<int, UnlockableReward> UnlockableRewards;
    };

    static const RewardCalculator Calculator;

    // The reward of exactly that level, or nullptr. Points into the ladder, which lives for the
    // whole process.
    static const Reward* GetRewardForLevel(int level);
    // Whether the player's level has reached the first entry with that name; false when absent.
    static bool HasUnlocked(const std::string& Gun);
    // Level of the first entry with that name, or -1.
    static int GetUnlockLevel(const std::string& Unlockable);
    // A copy the caller may change.
    static std::map<int, UnlockableReward> GetUnlockableRewards();
};

template <>
struct std::hash<PlayerLevelLadder::UnlockableReward> {
    std::size_t operator()(const PlayerLevelLadder::UnlockableReward& reward) const {
        return reward.GetHashCode();
    }
};
