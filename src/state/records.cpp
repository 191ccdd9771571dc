#include "state/records.h"

#include <array>
#include <filesystem>

#include "platform/settings_file.h"
#include "platform/world.h"

namespace zv {
namespace {

std::string rank_key(int rank) { return "s" + std::to_string(rank); }

// The file is opened and closed around each use; nothing holds it open. A
// failure is only logged: the game goes on with the table in memory.
void report(World& world, const SettingsFile& file) {
    if (!file.error().empty()) world.log("settings: " + file.error());
}

}  // namespace

std::string settings_path(const World& world) {
    return (std::filesystem::path(world.config().data_dir) / "data.dat").string();
}

void load_scores(World& world) {
    SettingsFile file;
    file.open(settings_path(world));
    report(world, file);
    // The table takes exactly the ten stored values, highest first, even
    // those below zero that adding to a table of zeros would turn away.
    std::array<double, RecordsTable::kRanks> stored{};
    for (int rank = 1; rank <= RecordsTable::kRanks; ++rank)
        stored[std::size_t(rank - 1)] = file.read_real("Save", rank_key(rank), 0);
    file.close();
    world.records().assign(stored);
}

void save_score(World& world) {
    RecordsTable& table = world.records();
    table.add(" ", world.state().points[1]);
    SettingsFile file;
    file.open(settings_path(world));
    for (int rank = 1; rank <= RecordsTable::kRanks; ++rank)
        file.write_real("Save", rank_key(rank), table.value(rank));
    if (!file.close()) report(world, file);
}

void write_rate_mark(World& world) {
    SettingsFile file;
    file.open(settings_path(world));
    file.write_real("Sys", "Rateme", 1);
    if (!file.close()) report(world, file);
}

}  // namespace zv
