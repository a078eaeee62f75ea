#pragma once
#include <QPixmap>
#include <memory>

// A picture shared by reference. The catalogue answers the same object for every request of one
// picture, so callers may compare pictures by identity.
using Picture = std::shared_ptr<QPixmap>;
