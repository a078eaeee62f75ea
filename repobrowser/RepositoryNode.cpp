/*
 * Path accessors on the node's fields; a node without data reads as empty and ignores SetPath.
 */
#include "RepositoryNode.h"

QString RepositoryNode::Path() const
{
    const RepositoryNodeFields* fields = Data();
    return fields ? fields->Path : QString();
}

void RepositoryNode::SetPath(const QString& path)
{
    if (RepositoryNodeFields* fields = Data())
        fields->Path = path;
}
