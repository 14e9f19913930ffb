<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="guide" tilewidth="24" tileheight="24" spacing="0" margin="0" tilecount="4" columns="2">
 <image source="guide.png" width="48" height="48"/>
 <tile id="1"><properties><property name="solid" value="1"/></properties></tile>
</tileset>
