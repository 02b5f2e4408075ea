#pragma once

// Names a clerk may type for an account set, and how each stands in the file
// name of its backups: as typed when it can stand in one file name, else with
// "/" as "／" and the dots that begin it as "．", so that it never names a
// folder, above the backup folder or below it.
struct TTypedSetName {
    const char* typed;
    const char* inFileName;
};

inline constexpr TTypedSetName kTypedSetNames[] = {
    {"总部", "总部"},
    {"2024/2025年度", "2024／2025年度"},
    {"甲/乙公司", "甲／乙公司"},
    {".", "．"},
    {"..", "．．"},
    {"../../x", "．．／..／x"},
    {"/", "／"},
};
