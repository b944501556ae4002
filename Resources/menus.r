// The menu bars and every menu.  The program knows a command by its menu number and the item's
// place in that menu (command code = menu x 256 + item), so items keep their places: a line or
// an item that opens a submenu fills every place that carries no command.  Command keys (Ctrl
// on a PC keyboard) are unique across all menus.  The expert bar (128) has every menu; the
// simple bar (129) leaves out Extras, Tools, Preferences and Expert, and with them submenus
// 214 to 229: an item of a shared menu that opens one of those (Movies, Moon) is greyed there.  Titles and items are in title
// case, an ellipsis marks an item that opens a window to ask for more.

MBAR 128 "Expert menu bar" {
    1 128 129 130 131 132 133 135 136 137 138 139
}

MBAR 129 "Simple menu bar" {
    1 128 129 130 131 132 133 139
}

MENU 1 {
    title "Vantrel X"
    item "About Vantrel X…"
}

MENU 128 {
    title "File"
    item "Page Setup…"
    item "Page Title…"
    item "Print Sky…" key "P"
    separator
    item "Expert Menus"
    item "Start-up Preferences…"
    separator
    item "Saved Skies" submenu 200
    item "Load Orbits" submenu 207
    item "Movies" submenu 224
    separator
    item "Quit" key "Q"
}

MENU 129 {
    title "Edit"
    item "Undo" key "Z" disabled
    separator
    item "Cut" key "X" disabled
    item "Copy Picture" key "C"
    item "Paste Picture" key "V"
}

MENU 130 {
    title "View"
    item "About This View"
    separator
    item "Quick View" submenu 201
    item "Sky Tonight"
    item "What's Up…"
    item "Orientation" submenu 202
    item "Viewpoint" submenu 203
    item "Navigator…"
    item "Reset View"
    item "Zoom" submenu 204
    item "Field of View" submenu 205
    item "Centre On" submenu 206
    item "Date, Time and Place…" key "D"
}

MENU 131 {
    title "Planets"
    item "Hover" submenu 208
    separator
    item "Fly-by…"
    separator
    item "Planet Labels"
}

MENU 132 {
    title "Stars"
    item "Constellations" submenu 210
    item "Deep Sky" submenu 211
    item "Names" submenu 212
    item "Find" submenu 209
}

MENU 133 {
    title "Info"
    item "Month Calendar…"
    item "This Month's Highlights"
    item "Coming Events…"
    item "This Day in History"
    separator
    item "The Solar System"
    item "The Stars"
    item "The Constellations"
    item "Deep-Sky Objects"
    separator
    item "Comets and Meteors"
    item "The Moon"
    item "Pictures" submenu 213
    item "Moon" submenu 217
    item "Coordinates and Time"
    item "Glossary"
}

MENU 135 {
    title "Extras"
    item "Add View to Centring List"
    item "All-Sky Chart…"
    item "Earth's Shadow"
    item "Landscape"
    item "Magnitude Legend…"
    item "Markers" submenu 214
    item "Redraw Sky" key "R"
    item "Star Trails"
    item "Observing" submenu 225
    item "Twinkling Stars"
    item "Bridge Mode"
}

MENU 136 {
    title "Tools"
    item "Aim Panel…"
    item "Clock" submenu 216
    item "Constellation Quiz…"
    item "Lock View" submenu 223
    item "Nearby Stars in 3D…"
    separator
    item "Planet Guides" submenu 218
    item "Windows" submenu 215
}

MENU 137 {
    title "Preferences"
    item "Tracking" submenu 219
    item "Star Colours" submenu 220
    item "Distance Units" submenu 221
    item "Sound Effects"
    item "Show" submenu 222
    item "Status Bar"
    item "Toolbox"
    item "Viewpoint Preferences…"
}

MENU 138 {
    title "Expert"
    item "New Orbit…"
    item "Planet Rendering" submenu 226
    item "Precession" submenu 227
    item "Stars" submenu 228
    item "Star Data" submenu 229
    separator
    item "SETI@home Display…"
    item "User Objects"
}

MENU 139 {
    title "Help"
    item "Vantrel X Help"
    item "User Guide (in the Browser)"
    separator
    item "Getting Started"
    item "Keyboard and Mouse"
    item "The Menus"
    item "What's New"
    item "Skywatching on the Web"
}

// Submenus 200 to 213, in both bars.

MENU 200 {
    title "Saved Skies"
    item "Open Sky at the Current Time…"
    item "Open Sky…"
    separator
    item "Save Sky as an Event…"
    item "Install an Event File…"
    separator
    item "Save as Start-up Sky" key "S"
    item "Save as Quick-View Sky"
    item "Save as Reset Sky"
}

MENU 201 {
    title "Quick View"
    item "Zenith"
    item "North"
    item "North-East"
    item "East"
    item "South-East"
    item "South"
    item "South-West"
    item "West"
    item "North-West"
}

MENU 202 {
    title "Orientation"
    item "Equatorial" key "E"
    item "Horizon" key "H"
}

MENU 203 {
    title "Viewpoint"
    item "Back to the Earth"
    separator
    item "Inner Planets from Above"
    item "Outer Planets from Above"
    item "Whole Solar System from Above"
    separator
    item "Set Viewpoint…"
    item "View from a Body…"
}

MENU 204 {
    title "Zoom"
    item "120° Wide" key "1"
    item "60°" key "2"
    item "7°" key "3"
    item "2° Close" key "4"
}

MENU 205 {
    title "Field of View"
    item "0.01°"
    item "0.1°"
    item "1°"
    item "3°"
    item "5°"
    item "10°"
    item "15°"
    item "20°"
    item "30°"
    item "45°"
    item "60°"
    item "75°"
    item "90°"
    item "120°"
    item "180°"
}

MENU 206 {
    title "Centre On"
    item "A Planet…"
    item "A Loaded Object…"
    separator
    item "The Opposite Point"
    item "The Zenith"
}

MENU 207 {
    title "Load Orbits"
    item "Asteroid…"
    item "Comet…"
    item "Spacecraft…"
    separator
    item "Enter a New Orbit…"
    separator
    item "Unload an Object…"
    item "Unload All Objects"
}

MENU 208 {
    title "Hover"
    item "Over the Sun"
    item "Over Mercury"
    item "Over Venus"
    item "Over the Earth"
    item "Over Mars"
    item "Over Jupiter"
    item "Over Saturn"
    item "Over Uranus"
    item "Over Neptune"
    item "Over Pluto"
    item "Over the Moon"
    separator
    item "Hover Window…"
    item "Orbit Automatically"
    separator
    item "Leave Hover Mode"
    item "Back to the Earth"
}

MENU 209 {
    title "Find"
    item "A Constellation…"
    item "A Galaxy…"
    separator
    item "A View from Your List…"
    item "Any Object by Name…" key "F"
    item "A Star…"
    item "The Zenith"
}

MENU 210 {
    title "Constellations"
    item "Borders" key "B"
    item "Names"
    item "Figures" key "L"
}

MENU 211 {
    title "Deep Sky"
    item "Messier Objects" key "M"
    item "NGC Objects"
    item "Legend…"
}

MENU 212 {
    title "Names"
    item "Object Labels"
    item "Star Names"
}

MENU 213 {
    title "Pictures"
    item "Open a Picture…"
    item "About the Pictures"
}

// Submenus 214 to 229, in the expert bar only.

MENU 214 {
    title "Markers"
    item "Crosshair"
    item "Ecliptic"
    item "Celestial Equator"
    item "Sky Grid" key "G"
    item "Horizon Line"
    item "Altitude Lines"
    item "Altitude-Azimuth Grid"
}

MENU 215 {
    title "Windows"
    item "Close Window" key "W"
}

MENU 216 {
    title "Clock"
    item "Clock Control…"
    separator
    item "Stop"
    item "Run in Steps"
    item "Run in Real Time"
    separator
    item "One Day Forward" key "="
    item "Now" key "N"
    item "One Day Back" key "-"
    separator
    item "To Sunrise"
    item "To Sunset"
}

MENU 217 {
    title "Moon"
    item "Moon Map…"
    item "Lunar Phases…"
}

MENU 218 {
    title "Planet Guides"
    item "Planet Guide…"
    item "Planet Rise and Set…"
}

MENU 219 {
    title "Tracking"
    item "Drop Lines"
    item "Date Labels"
    item "Track Lines"
    item "Track Dots"
}

MENU 220 {
    title "Star Colours"
    item "Bright"
    item "Coloured"
    item "Natural"
    separator
    item "About Star Colours"
    item "About Star Sizes"
    item "About Screen Colours"
}

MENU 221 {
    title "Distance Units"
    item "Miles"
    item "Kilometres"
}

MENU 222 {
    title "Show"
    item "Planets…"
    item "Other Objects…"
    item "Magnitudes…"
}

MENU 223 {
    title "Lock View"
    item "On an Object…"
    item "Release the Lock"
}

MENU 224 {
    title "Movies"
    item "Play a Movie…"
    item "Record a Movie…"
}

MENU 225 {
    title "Observing"
    item "Ephemeris…"
    item "Planning Guide…"
    item "Reticle"
}

MENU 226 {
    title "Planet Rendering"
    item "Textures While Moving"
    item "Soft Shading"
    item "Clouds"
    item "Surface Labels"
    separator
    item "Ray-Traced View"
}

MENU 227 {
    title "Precession"
    item "Precess Automatically"
    item "Precess the Stars Now"
    item "Precess the Figures Now"
}

MENU 228 {
    title "Stars"
    separator
    item "Guide Stars"
    item "Proper Motion"
}

MENU 229 {
    title "Star Data"
    item "None"
    item "Colour Index (B-V)"
    item "Double Stars"
    item "Absolute Magnitude"
    item "Notes"
    item "Distance (Light Years)"
    item "Magnitude"
    item "Designation"
    item "Radial Velocity"
    item "Spectral Type"
    item "Variable Stars"
    separator
    item "HD Number"
    item "SAO Number"
    item "HIP Number"
}

// The web document of Help > User Guide, beside the program; and the fixed web address of
// Help > Skywatching on the Web.
STR# 301 "Web document" {
    1 "vantrel-guide.html"
    2 "https://science.nasa.gov/skywatching/"
}

// Prompts of the file dialogs that menu commands put up; string 1 begins the message shown
// when the desktop cannot open the user guide (its path follows).
STR# 308 "Menu prompts" {
    1 "The desktop could not open the user guide:"
    2 "Choose the web browser for the user guide"
    3 "Choose a movie to play"
    4 "Choose a picture to show"
    5 "Choose a landscape profile to import"
    6 "horizon.scp"
    7 "Export the landscape profile as"
}

// The Windows submenu's item: the front window, or every window while Alt is held.
STR# 309 "Menu texts" {
    3 "Close Window"
    4 "Close All Windows"
}

// The help page of each day of the year (Info > This Day in History): entry d - 1 holds the
// page of day d plus 127, the resource id of the page.  Day d (1 to 366, 29 February being day
// 366 of the count) is page 1000 + d of help file 2.
Cref 128 "Day pages" {
    int16 1128 1129 1130 1131 1132 1133 1134 1135 1136 1137 1138 1139
    int16 1140 1141 1142 1143 1144 1145 1146 1147 1148 1149 1150 1151
    int16 1152 1153 1154 1155 1156 1157 1158 1159 1160 1161 1162 1163
    int16 1164 1165 1166 1167 1168 1169 1170 1171 1172 1173 1174 1175
    int16 1176 1177 1178 1179 1180 1181 1182 1183 1184 1185 1186 1187
    int16 1188 1189 1190 1191 1192 1193 1194 1195 1196 1197 1198 1199
    int16 1200 1201 1202 1203 1204 1205 1206 1207 1208 1209 1210 1211
    int16 1212 1213 1214 1215 1216 1217 1218 1219 1220 1221 1222 1223
    int16 1224 1225 1226 1227 1228 1229 1230 1231 1232 1233 1234 1235
    int16 1236 1237 1238 1239 1240 1241 1242 1243 1244 1245 1246 1247
    int16 1248 1249 1250 1251 1252 1253 1254 1255 1256 1257 1258 1259
    int16 1260 1261 1262 1263 1264 1265 1266 1267 1268 1269 1270 1271
    int16 1272 1273 1274 1275 1276 1277 1278 1279 1280 1281 1282 1283
    int16 1284 1285 1286 1287 1288 1289 1290 1291 1292 1293 1294 1295
    int16 1296 1297 1298 1299 1300 1301 1302 1303 1304 1305 1306 1307
    int16 1308 1309 1310 1311 1312 1313 1314 1315 1316 1317 1318 1319
    int16 1320 1321 1322 1323 1324 1325 1326 1327 1328 1329 1330 1331
    int16 1332 1333 1334 1335 1336 1337 1338 1339 1340 1341 1342 1343
    int16 1344 1345 1346 1347 1348 1349 1350 1351 1352 1353 1354 1355
    int16 1356 1357 1358 1359 1360 1361 1362 1363 1364 1365 1366 1367
    int16 1368 1369 1370 1371 1372 1373 1374 1375 1376 1377 1378 1379
    int16 1380 1381 1382 1383 1384 1385 1386 1387 1388 1389 1390 1391
    int16 1392 1393 1394 1395 1396 1397 1398 1399 1400 1401 1402 1403
    int16 1404 1405 1406 1407 1408 1409 1410 1411 1412 1413 1414 1415
    int16 1416 1417 1418 1419 1420 1421 1422 1423 1424 1425 1426 1427
    int16 1428 1429 1430 1431 1432 1433 1434 1435 1436 1437 1438 1439
    int16 1440 1441 1442 1443 1444 1445 1446 1447 1448 1449 1450 1451
    int16 1452 1453 1454 1455 1456 1457 1458 1459 1460 1461 1462 1463
    int16 1464 1465 1466 1467 1468 1469 1470 1471 1472 1473 1474 1475
    int16 1476 1477 1478 1479 1480 1481 1482 1483 1484 1485 1486 1487
    int16 1488 1489 1490 1491 1492 1493
}

// Played when the stars start twinkling at noon on 13 August, the night of the Perseids.
snd 32000 "Fanfare" {
    sound "sounds/fanfare.wav"
}
