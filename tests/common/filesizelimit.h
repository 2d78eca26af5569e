#pragma once

#include <sys/resource.h>

// Lets no file grow beyond a few bytes while it lives: root passes permission checks,
// but not this. A write past the limit fails instead of raising SIGXFSZ; both the limit
// and the signal's handler come back when it goes, whatever the test checked meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit is in force.
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};
