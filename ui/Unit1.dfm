object Form1: TForm1
  Left = 192
  Top = 107
  Width = 696
  Height = 480
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  AccessibleDescription = 'Ganze Zahlen, durch Kommas getrennt, in das erste Feld eingeben, dann go'
  object A: TEdit
    Left = 40
    Top = 8
    Width = 577
    Height = 29
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -21
    Font.Name = 'Lucida Console'
    Font.Style = []
    TabOrder = 0
    Text = '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16'
    AccessibleName = 'Eingabeliste'
  end
  object B: TEdit
    Left = 40
    Top = 40
    Width = 577
    Height = 29
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -21
    Font.Name = 'Lucida Console'
    Font.Style = []
    TabOrder = 1
    AccessibleName = 'Auflistung'
  end
  object C: TEdit
    Left = 40
    Top = 72
    Width = 577
    Height = 29
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -21
    Font.Name = 'Lucida Console'
    Font.Style = []
    TabOrder = 2
    AccessibleName = 'Freies Feld'
  end
  object Button1: TButton
    Left = 96
    Top = 248
    Width = 75
    Height = 25
    Caption = 'go'
    TabOrder = 3
    OnClick = Button1Click
    AccessibleName = 'go'
  end
  object nfield: TEdit
    Left = 40
    Top = 104
    Width = 577
    Height = 29
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -21
    Font.Name = 'Lucida Console'
    Font.Style = []
    TabOrder = 4
    AccessibleName = 'Anzahl'
  end
end
