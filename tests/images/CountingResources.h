#pragma once
#include "app/images/ResourceFile.h"

#include <set>
#include <vector>

// The real resource file, recording every load and refusing the numbers in `Missing`.
class CountingResources : public ResourceFile {
public:
    Picture GetPicture(int number) override
    {
        PictureLoads.push_back(number);
        if (Missing.count(number))
            return {};
        return ResourceFile::GetPicture(number);
    }

    QCursor GetCursor(int number) override
    {
        CursorLoads.push_back(number);
        return ResourceFile::GetCursor(number);
    }

    std::vector<int> PictureLoads;
    std::vector<int> CursorLoads;
    std::set<int> Missing;
};
