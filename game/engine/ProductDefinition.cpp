#include "game/engine/ProductDefinition.h"

const ProductDefinition& Product()
{
    static const ProductDefinition product;
    return product;
}
