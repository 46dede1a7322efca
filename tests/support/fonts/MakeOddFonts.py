# Fonts for the cases the installed fixture fonts do not show, made with
# fontTools into the folder given: restricted embedding licences (fsType),
# a face with only a Windows symbol character map, a face of one glyph and
# no characters, a face with CFF2 outlines, and a face whose one curve is
# quadratic at 2048 units per em. Each is its own family.
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.pens.t2CharStringPen import T2CharStringPen

out = sys.argv[1]

def square(pen, size=600):
    pen.moveTo((100, 0)); pen.lineTo((100, size)); pen.lineTo((500, size)); pen.lineTo((500, 0)); pen.closePath()

def truetype(family, fsType=0, cmap=True, symbolCmap=False, glyphs=('.notdef', 'space', 'A')):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(list(glyphs))
    if True:
        m = {}
        if 'space' in glyphs: m[0x20] = 'space'
        if 'A' in glyphs: m[0x41] = 'A'
        if symbolCmap:
            m = {0xF000 + k: v for k, v in m.items()}
        if not cmap:
            m = {}
        fb.setupCharacterMap(m)
    pens = {}
    for g in glyphs:
        pen = TTGlyphPen(None)
        if g == 'A': square(pen)
        pens[g] = pen.glyph()
    fb.setupGlyf(pens)
    fb.setupHorizontalMetrics({g: (600, 100) if g == 'A' else (500, 0) for g in glyphs})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({'familyName': family, 'styleName': 'Regular'})
    fb.setupOS2(fsType=fsType, sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    if symbolCmap:
        # A (3,0) subtable: what Windows symbol fonts carry instead of Unicode.
        for t in fb.font['cmap'].tables:
            t.platEncID = 0
        fb.font['cmap'].tables = [t for t in fb.font['cmap'].tables if t.platformID == 3]
    fb.save(f"{out}/{family.replace(' ', '')}.ttf")

truetype('Pym Restricted', fsType=0x0002)
truetype('Pym Restricted Print', fsType=0x0002 | 0x0004)
truetype('Pym Bitmap Only', fsType=0x0200)
truetype('Pym Symbol Map', symbolCmap=True)
truetype('Pym Tiny', cmap=False, glyphs=('.notdef',))

def cff2(family):
    fb = FontBuilder(1000, isTTF=False)
    glyphs = ['.notdef', 'space', 'A']
    fb.setupGlyphOrder(glyphs)
    fb.setupCharacterMap({0x20: 'space', 0x41: 'A'})
    charStrings = {}
    for g in glyphs:
        pen = T2CharStringPen(None, None, CFF2=True)
        if g == 'A': square(pen)
        charStrings[g] = pen.getCharString()
    fb.setupCFF2(charStrings)
    fb.setupHorizontalMetrics({g: (600, 100) if g == 'A' else (500, 0) for g in glyphs})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({'familyName': family, 'styleName': 'Regular'})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save(f"{out}/{family.replace(' ', '')}.otf")

cff2('Pym CFF Two')

def curves(family):
    fb = FontBuilder(2048, isTTF=True)
    glyphs = ['.notdef', 'O']
    fb.setupGlyphOrder(glyphs)
    fb.setupCharacterMap({0x4F: 'O'})
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0)); pen.qCurveTo((1024, 2048), (2048, 0)); pen.closePath()
    fb.setupGlyf({'.notdef': TTGlyphPen(None).glyph(), 'O': pen.glyph()})
    fb.setupHorizontalMetrics({'.notdef': (1024, 0), 'O': (2049, 0)})
    fb.setupHorizontalHeader(ascent=1600, descent=-448)
    fb.setupNameTable({'familyName': family, 'styleName': 'Regular'})
    fb.setupOS2(sTypoAscender=1600, sTypoDescender=-448, usWinAscent=1600, usWinDescent=448)
    fb.setupPost()
    fb.save(f"{out}/{family.replace(' ', '')}.ttf")

curves('Pym Curves')
