/*
 * Holds the constant GP tables and the one lookup that reads them. The lookup takes the table as a
 * parameter, so picking it by difficulty and period is the caller's task.
 */
#include "menus/LeaderboardDefinitions.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using RewardMap = LeaderboardDefinitions::RewardMap;

const RewardMap LeaderboardDefinitions::NORMAL_DAILY_REWARDS = {{1, 25}, {2, 20}, {3, 15}};
const RewardMap LeaderboardDefinitions::HARD_DAILY_REWARDS = {{1, 50}, {2, 30}, {3, 20}};
const RewardMap LeaderboardDefinitions::NIGHTMARE_DAILY_REWARDS = {{1, 75}, {2, 50}, {3, 25}};
// The weekly and challenge tables pay ten ranks in bands: 2 and 3 share an amount, as do 4 and 5,
// and 6 to 10.
const RewardMap LeaderboardDefinitions::NORMAL_WEEKLY_REWARDS = {
    {1, 100}, {2, 50}, {3, 50}, {4, 25}, {5, 25}, {6, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10}};
const RewardMap LeaderboardDefinitions::HARD_WEEKLY_REWARDS = {
    {1, 200}, {2, 125}, {3, 125}, {4, 75}, {5, 75}, {6, 25}, {7, 25}, {8, 25}, {9, 25}, {10, 25}};
const RewardMap LeaderboardDefinitions::NIGHTMARE_WEEKLY_REWARDS = {
    {1, 300}, {2, 225}, {3, 225}, {4, 150}, {5, 150}, {6, 100}, {7, 100}, {8, 100}, {9, 100}, {10, 100}};
const RewardMap LeaderboardDefinitions::CHALLENGE_REWARDS = {
    {1, 500}, {2, 300}, {3, 300}, {4, 200}, {5, 200}, {6, 100}, {7, 100}, {8, 100}, {9, 100}, {10, 100}};

int LeaderboardDefinitions::GetValueForIndex(const RewardMap& map, int index) {
    // A const map has no operator[], and find adds no entry for an unknown rank. With
    // NORMAL_DAILY_REWARDS, rank 2 gives 20 and rank 4 gives 0.
    auto found = map.find(index);
    return found == map.end() ? 0 : found->second;
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
