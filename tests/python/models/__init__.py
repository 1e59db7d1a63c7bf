from .ax import AX
from .gimbex import GIMBEX2D_FOC, GIMBEX2D_MIVANE, GIMBEX3D_FOC, GIMBEX3D_MIVANE
from .mx import MX
from .scs0009 import SCS0009
from .sts import SM40BL, STS3025BL, STS3215
from .xl320 import XL320
from .xl330 import XL330
from .xl430 import XL430

# In the order of `rotabus.__all__`.
MODELS = [
    AX,
    MX,
    XL320,
    XL330,
    XL430,
    SM40BL,
    STS3025BL,
    STS3215,
    SCS0009,
    GIMBEX2D_MIVANE,
    GIMBEX2D_FOC,
    GIMBEX3D_MIVANE,
    GIMBEX3D_FOC,
]
