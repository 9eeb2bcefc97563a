/*
 * Gives each test its own database path, TESTE.FDB inside a folder made by mkdtemp under /tmp. The
 * test creates the file itself, and the folder is removed on destruction.
 */
#pragma once
// A throw-away database file in its own temporary folder, removed with the fixture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/connection.h"

class TempDatabase {
public:
    TempDatabase() {
        char tmpl[] = "/tmp/saude-db-XXXXXX";
        folder_ = ::mkdtemp(tmpl);
        path_ = folder_ + "/TESTE.FDB";
    }
    ~TempDatabase() { std::filesystem::remove_all(folder_); }
    // The prefix, such as "localhost/port:" in the server tests, is put in front of the path to
    // reach the same file through a server.
    db::ConnectOptions options(const std::string& prefix = {}) const {
        db::ConnectOptions o;
        o.database = prefix + path_;
        return o;
    }
    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_, path_;
};
